#include "auth/http_url.h"
#include "support/ascii.h"

#include <algorithm>
#include <cctype>

namespace orv::auth {
namespace {

bool all_digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A blank or control character would end the request line early or start a header line.
bool has_unsafe_characters(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

// Where the host starts: after a leading "https://", else after the first "http://"; an
// address without any "http://" is read as if it had one in front.
size_t host_start(const std::string& lowered) {
    if (lowered.starts_with("https://")) return 8;
    size_t at = lowered.find("http://");
    return at == std::string::npos ? 0 : at + 7;
}

}  // namespace

std::optional<网址部件> 网址_拆分(std::string_view 网址) {
    if (网址.empty() || has_unsafe_characters(网址)) return std::nullopt;
    std::string lowered = ascii_lower(网址);
    网址部件 部件;
    部件.安全 = lowered.starts_with("https");
    size_t start = host_start(lowered);
    // The host ends at the path; a query or fragment straight after the host ends it too.
    size_t end = lowered.find_first_of("/?#", start);
    if (end == std::string::npos) end = lowered.size();
    std::string host_port = lowered.substr(start, end - start);
    size_t colon = host_port.rfind(':');
    部件.端口 = 部件.安全 ? 443 : 80;
    if (colon != std::string::npos && all_digits(host_port.substr(colon + 1))) {
        std::string digits = host_port.substr(colon + 1);
        if (digits.size() > 5 || std::stoi(digits) < 1 || std::stoi(digits) > 65535)
            return std::nullopt;
        部件.端口 = std::stoi(digits);
        host_port.resize(colon);
    } else if (colon != std::string::npos && colon + 1 == host_port.size()) {
        host_port.resize(colon);  // "host:" names no port
    }
    if (host_port.empty() || host_port.find_first_of("@\\") != std::string::npos)
        return std::nullopt;
    部件.主机 = host_port;
    // The object name keeps the letter case of the address as passed in.
    // (Lower-casing keeps byte offsets, so "end" indexes the original too.)
    std::string_view rest = 网址.substr(end);
    size_t fragment = rest.find('#');
    if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
    部件.对象名 = rest.empty()          ? "/"
                  : rest.front() == '/' ? std::string(rest)
                                        : "/" + std::string(rest);
    return 部件;
}

std::string 网址_组合(const 网址部件& 部件) {
    return std::string(部件.安全 ? "https://" : "http://") + 部件.主机 + ":" +
           std::to_string(部件.端口) + 部件.对象名;
}

}  // namespace orv::auth
