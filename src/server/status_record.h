// The server status record and how a status JSON text fills it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orv::server {

struct 模组项 {
    std::string 模组ID;
    std::string 模组版本;
};

// What a status ping learns of a server; texts are UTF-8, counts and times decimal text.
struct 服务器状态信息 {
    std::string 版本名;
    std::string 协议版本;
    std::string 最大人数;
    std::string 在线人数;
    std::string 图标;  // the PNG picture's bytes; empty when the server sent none
    std::string 描述;  // the message of the day, format codes removed
    std::vector<模组项> 模组列表;
    std::string 延迟毫秒;
};

// Removes the "§" format codes (lower-case letters and digits, in a fixed order) and then
// every "?".
std::string 格式码过滤(std::string_view 文本);

// Fills every field but 延迟毫秒 from the status JSON; false when the text is no JSON.
bool 填充状态信息(std::string_view JSON文本, 服务器状态信息& 记录);

}  // namespace orv::server
