// The game makers' Java runtimes: the index ("all.json": per platform, per component, the
// versions with their manifest) and a runtime's manifest (every file, folder and link of the
// runtime, files with a raw and often an lzma-packed variant).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/endpoints.h"

namespace orv::runtime {

// One downloadable form of a file, or the manifest itself.
struct 下载项 {
    std::string 地址;
    std::string 哈希;  // SHA-1, 40 hex digits
    std::uint64_t 大小 = 0;
};

enum class 条目种类 { 文件, 目录, 链接 };

struct 运行时条目 {
    std::string 路径;  // relative to the runtime folder, '/' separated
    条目种类 种类 = 条目种类::文件;
    bool 可执行 = false;
    下载项 原始;                 // files: what the file must be once in place
    std::optional<下载项> 压缩;  // files: the lzma-packed variant, when the manifest gives one
    std::string 链接目标;        // links: the target text as the manifest gives it
};

struct 运行时清单 {
    std::vector<运行时条目> 条目;  // folders first, then files, then links
};

// A component's entry in the index for one platform.
struct 运行时版本 {
    std::string 组件;    // "java-runtime-delta"
    std::string 版本名;  // "21.0.3"
    下载项 清单;
};

// This machine's platform key in the index: "linux", "linux-i386" on a 32-bit build.
std::string_view 本机平台();

// The index's entry for `组件` on `平台`; nothing (with 错误 set) when the text is no index or
// lists no such component there.
std::optional<运行时版本> 查找运行时(std::string_view 索引文本, std::string_view 平台,
                                     std::string_view 组件, std::string& 错误);

// The components the index lists for `平台`, in its order.
std::vector<运行时版本> 列出运行时(std::string_view 索引文本, std::string_view 平台);

// The manifest, every path checked by the path rule; nothing (with 错误 set) when the text is
// no manifest, or an entry is unusable (an unsafe path, a file without SHA-1 or address).
std::optional<运行时清单> 解析清单(std::string_view 文本, std::string& 错误);

// The variant a file is fetched in: the lzma one when it is smaller.
const 下载项& 下载形式(const 运行时条目& 文件);

// The bytes an install of every file would fetch.
std::uint64_t 下载总大小(const 运行时清单& 清单);

// The major Java version a version name stands for: "21.0.3" -> 21, "1.8.0_51" -> 8,
// "8u51" -> 8; 0 when it cannot be told.
int 名称主版本(std::string_view 版本名);

// The official metadata and data hosts of the index, manifests and files, in their "https://"
// and "http://" forms, rewritten to {mirror}.
std::string 规则_运行时地址(std::string_view 地址, const support::Endpoints& 端点);

}  // namespace orv::runtime
