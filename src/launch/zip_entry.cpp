/*
 * Reads single archive entries through minizip. 读取压缩条目 and 解压条目到文件 both let open_at open the
 * archive and stop at the named entry, then pass it to 读取当前条目, the one loop that inflates, counts
 * and settles the error. They differ in the cap they give and in where the pieces go: a string or
 * a replacement file. The archive is closed when its owner leaves scope.
 */
#include "launch/zip_entry.h"

#include <array>
#include <memory>

#include "platform/files.h"

namespace orv::launch {

namespace {

struct closer {
    void operator()(void* zip) const { unzClose(zip); }
};
using archive = std::unique_ptr<void, closer>;

// The archive positioned at the named entry (exact, case-sensitive name).
archive open_at(const std::string& path, std::string_view name, 条目错误& error) {
    archive zip(unzOpen64(path.c_str()));
    if (!zip) {
        error = 条目错误::无法打开;
        return nullptr;
    }
    // The name is copied into a std::string because a string_view need not end in the NUL that
    // minizip expects.
    if (unzLocateFile(zip.get(), std::string(name).c_str(), 1) != UNZ_OK) {
        error = 条目错误::没有条目;
        return nullptr;
    }
    return zip;
}

}  // namespace

std::string 条目错误说明(条目错误 错误) {
    switch (错误) {
        case 条目错误::无:
            return {};
        case 条目错误::无法打开:
            return "无法打开压缩包";
        case 条目错误::没有条目:
            return "压缩包中没有这一项";
        case 条目错误::过大:
            return "这一项解压后过大";
        case 条目错误::损坏:
            return "这一项已损坏";
        case 条目错误::写入失败:
            return "无法写入解压的文件";
    }
    return {};
}

条目错误 读取当前条目(unzFile 压缩包, std::uint64_t 上限,
                      const std::function<bool(std::string_view)>& 接收) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(压缩包, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return 条目错误::损坏;
    // Decided from the declared size before anything is inflated. A size equal to the cap passes:
    // at 8 MiB, 8388608 bytes are read and 8388609 are 过大.
    if (info.uncompressed_size > 上限) return 条目错误::过大;
    if (unzOpenCurrentFile(压缩包) != UNZ_OK) return 条目错误::损坏;
    std::array<char, 65536> buffer{};
    std::uint64_t total = 0;
    条目错误 error = 条目错误::无;
    int n = 0;
    while ((n = unzReadCurrentFile(压缩包, buffer.data(), buffer.size())) > 0) {
        total += static_cast<std::uint64_t>(n);
        // Tested before 接收 sees the piece. If 100000 bytes are declared and two reads return 65536
        // each, the total of 131072 stops the loop with only the first piece delivered.
        if (total > info.uncompressed_size) {
            error = 条目错误::过大;  // more than the header declared: stop inflating here
            break;
        }
        if (!接收(std::string_view(buffer.data(), static_cast<size_t>(n)))) {
            error = 条目错误::写入失败;
            break;
        }
    }
    if (error == 条目错误::无 && n < 0) error = 条目错误::损坏;
    // Closing checks the checksum of an entry read to its end.
    if (unzCloseCurrentFile(压缩包) != UNZ_OK && error == 条目错误::无) error = 条目错误::损坏;
    // An entry that ends short of its declared size is damaged too. Each of these late checks
    // leaves an earlier error in place, so the first cause is reported.
    if (error == 条目错误::无 && total != info.uncompressed_size) error = 条目错误::损坏;
    return error;
}

条目内容 读取压缩条目(const std::string& 压缩包, std::string_view 条目名, std::uint64_t 上限) {
    条目内容 r;
    archive zip = open_at(压缩包, 条目名, r.错误);
    if (!zip) return r;
    r.错误 = 读取当前条目(zip.get(), 上限, [&r](std::string_view piece) {
        r.数据.append(piece);
        return true;
    });
    // Pieces received before the failure are dropped, so a caller never gets half an entry.
    if (!r.成功()) r.数据.clear();
    return r;
}

条目错误 解压条目到文件(const std::string& 压缩包, std::string_view 条目名,
                        const std::string& 目标) {
    条目错误 error = 条目错误::无;
    archive zip = open_at(压缩包, 条目名, error);
    if (!zip) return error;
    platform::FileReplacement out(目标);
    // UINT64_MAX lifts the cap, leaving the size in the header as the only bound.
    error = 读取当前条目(zip.get(), UINT64_MAX,
                         [&out](std::string_view piece) { return out.write(piece); });
    if (error == 条目错误::无 && !out.commit()) error = 条目错误::写入失败;
    return error;
}

}  // namespace orv::launch
