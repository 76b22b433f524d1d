// One JSON exchange with an authentication server: the request document goes out as compact
// UTF-8 JSON in a POST, the reply comes back as text.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "auth/http_request.h"

namespace orv::auth {

// The reply text: the body up to its first zero byte, as UTF-8 (bad sequences replaced).
// Empty when the server could not be reached or sent nothing.
std::string 认证_交换(const std::string& 网址, const nlohmann::ordered_json& 请求文档,
                      const HTTP限制& 限制);

}  // namespace orv::auth
