// Redirect resolution: asks the mirror with a HEAD request (redirects not followed) which
// address really serves a file.
#pragma once
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/curl_policy.h"
#include "support/endpoints.h"
#include "support/message_box.h"

namespace orv::download {

// The HEAD request's rules: redirects not followed; connection within 5 s, the whole exchange
// within 10 s (the connection and then the answer, 5 s each).
platform::CurlPolicy 跳转查询策略();

// `取跳转地址`. A "200" or "404" answer keeps the address. Otherwise the answer's Location
// (empty when there is none or the request failed): mode 1 puts {mirror} in front of a
// Location that does not start with "http" and returns an empty one as it is; mode 0 puts
// {mirror} in front of any Location and keeps the address when there is none (so a front
// page is never saved in place of a file). A plain http Location answered to an https address
// counts as none. `界面` shows the error when no request can be made. 停止 ends the request
// within about a second, as a failed one.
std::string 取跳转地址(const std::string& 地址, int 模式, const support::Endpoints& 端点,
                       信息框接口* 界面 = nullptr,
                       const platform::CurlPolicy& 策略 = 跳转查询策略(),
                       std::stop_token 停止 = {});

// 取跳转地址 for several addresses at once: every HEAD request goes out together, so the batch
// waits no longer than its slowest request. The results in the order of the addresses.
std::vector<std::string> 取跳转地址表(const std::vector<std::string>& 地址表, int 模式,
                                      const support::Endpoints& 端点, 信息框接口* 界面 = nullptr,
                                      const platform::CurlPolicy& 策略 = 跳转查询策略(),
                                      std::stop_token 停止 = {});

// The {mirror-alt} address a list entry falls back to when its check yields no Location:
// "{mirror-alt}/" + the address from its first path segment "maven" (any case) on. Empty when
// no segment is "maven" (a host name does not count): such an entry keeps its address.
std::string 备用地址(std::string_view 地址, const support::Endpoints& 端点);

}  // namespace orv::download
