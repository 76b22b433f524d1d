// The request-header rules of the HTTP request routine and the reading of a reply's header block.
// All searches are case-sensitive unless said otherwise: a "referer:" line written in lower case
// does not stop the default "Referer:" line from being added.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orv::auth {

inline constexpr std::string_view 默认用户代理 =
    "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1; XQ7NB; .NET CLR 2.0.50727; .NET CLR "
    "3.0.04506.648; .NET CLR 3.5.21022)";

// The agent named by a "User-Agent:" line of the extra headers, or the default one.
std::string 协议头_取用户代理(std::string_view 附加协议头);

// Appends the default Referer, Accept, Accept-Language, Content-Type and Cookie lines, in this
// order, each only when missing (Cookie: whenever the cookie text is not empty).
void 协议头_补全(std::string& 附加协议头, std::string_view 网址, std::string_view Cookies);

// The completed header text as single lines for the wire: split on line breaks, blank lines
// dropped, so no text can start a line of its own.
std::vector<std::string> 协议头_分行(std::string_view 附加协议头);

struct 回复协议头信息 {
    std::string 重定向地址;   // the last "Location:" value; empty when there is none
    std::string 返回Cookies;  // name=value pairs of the "Set-Cookie" lines, joined by "; "
};

// Field names are matched in their exact letter case, as the routine always has.
回复协议头信息 协议头_扫描回复(std::string_view 原始协议头);

}  // namespace orv::auth
