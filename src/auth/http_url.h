// How the HTTP request routine reads an address: host (lower-cased), port and the object name
// that goes on the request line.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace orv::auth {

struct 网址部件 {
    bool 安全 = false;  // https: TLS, default port 443
    std::string 主机;   // lower-cased, without the port
    int 端口 = 80;
    std::string 对象名;  // path and query as passed in, "/" when there is none
};

// Nothing when the address cannot name a request (no host, a bad port, control characters or
// blanks inside).
std::optional<网址部件> 网址_拆分(std::string_view 网址);

// scheme://host:port/object, what libcurl is handed.
std::string 网址_组合(const 网址部件& 部件);

}  // namespace orv::auth
