// Addresses of external authentication servers: relative references resolved, host names read,
// and the forms that may name a server at all (http or https, a host, no user name or password).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "auth/http_request.h"
#include "platform/url_reader.h"

namespace orv::accounts {

// `引用` resolved against `基址` (both absolute or relative); nothing when either is unusable.
std::optional<std::string> 外置_解析地址(std::string_view 基址, std::string_view 引用);

// The lower-case host of an http or https address; empty for anything else.
std::string 外置_主机名(std::string_view 地址);

// An http or https address with a host and without credentials in it.
bool 外置_可用地址(std::string_view 地址);

// What the player typed, as an address: "https://" in front when no scheme is given.
std::string 外置_补全地址(std::string_view 地址);

// The plain reader's options under the limits of an account's requests.
platform::UrlReadOptions 外置_读取选项(const auth::HTTP限制& 限制);

}  // namespace orv::accounts
