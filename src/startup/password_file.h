// The saved password of the official account, ".minecraft/vrn.dat": DES-ECB with a key folded
// from the pass phrase, 4-byte little-endian length framing, GBK text inside.
#pragma once
#include <string>
#include <string_view>

namespace orv {

class 设置;

inline constexpr std::string_view 默认密码文件口令 = "6071mnb";

// Bytes in, bytes out (the framing and cipher exactly as the file holds them).
std::string 密码_加密字节(std::string_view 数据, std::string_view 口令);
std::string 密码_解密字节(std::string_view 密文, std::string_view 口令);

// UTF-8 text in memory, GBK bytes inside the cipher.
std::string 密码_加密(std::string_view 密码, std::string_view 口令);
std::string 密码_解密(std::string_view 密文, std::string_view 口令);

// The pass phrase: setting "密码文件口令" of section "dedevodived", default "6071mnb".
std::string 密码文件口令(const 设置& 配置);

// Whole-file helpers on 游戏目录 + "/vrn.dat"; a missing or damaged file reads as empty.
std::string 读取保存的密码(const std::string& 游戏目录, std::string_view 口令);
bool 保存密码(const std::string& 游戏目录, std::string_view 密码, std::string_view 口令);
bool 删除保存的密码(const std::string& 游戏目录);

}  // namespace orv
