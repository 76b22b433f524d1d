// One JSON exchange with an authentication server: the request document goes out as compact
// UTF-8 JSON in a POST, the reply comes back as text with its status.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "auth/http_request.h"

namespace orv::auth {

struct 认证回复 {
    // The body up to its first zero byte, as UTF-8 (bad sequences replaced). Empty when the
    // server could not be reached or sent nothing.
    std::string 正文;
    int 状态码 = 0;  // of the final reply; 0 when none arrived

    // No answer of the service itself: nothing came back, or the server (or a proxy in front
    // of it) failed with a 5xx status.
    bool 无法连接() const { return 状态码 >= 500 || (正文.empty() && 状态码 == 0); }
};

认证回复 认证_交换(const std::string& 网址, const nlohmann::ordered_json& 请求文档,
                   const HTTP限制& 限制);

}  // namespace orv::auth
