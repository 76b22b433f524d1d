// One archive entry read with bounds: whole into memory only up to a small cap (install
// profiles, descriptors, manifests), otherwise streamed to a file. Either way no more bytes are
// taken than the archive's own header declares for the entry, counted while inflating, so an
// entry that inflates far beyond its header fills neither memory nor the disk.
#pragma once
#include <unzip.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orv::launch {

// Far above any install profile or descriptor (the largest published ones are below 200 KB).
inline constexpr std::uint64_t 条目内存上限 = std::uint64_t{8} << 20;

enum class 条目错误 { 无, 无法打开, 没有条目, 过大, 损坏, 写入失败 };

// For a message: "无法打开压缩包", "压缩包中没有这一项", ...
std::string 条目错误说明(条目错误 错误);

struct 条目内容 {
    std::string 数据;
    条目错误 错误 = 条目错误::无;
    bool 成功() const { return 错误 == 条目错误::无; }
};

// The entry whole. 过大 when its header declares more than 上限 bytes.
条目内容 读取压缩条目(const std::string& 压缩包, std::string_view 条目名,
                      std::uint64_t 上限 = 条目内存上限);

// The entry streamed into 目标, which is replaced only when the entry was read whole and
// sound (never written through a link at its name).
条目错误 解压条目到文件(const std::string& 压缩包, std::string_view 条目名,
                        const std::string& 目标);

// The current entry of an open archive (not yet opened for reading), handed to 接收 in pieces:
// 过大 beyond 上限 or beyond its header's size, 损坏 when inflating or its checksum fails,
// 写入失败 when 接收 returns false.
条目错误 读取当前条目(unzFile 压缩包, std::uint64_t 上限,
                      const std::function<bool(std::string_view)>& 接收);

}  // namespace orv::launch
