// A download in progress: the data goes to "<path>.part" and is moved to the path only when
// it is whole and matches what is known about it, so an incomplete file never stands at the
// final path and the next check finds it missing again.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "download/download_request.h"
#include "platform/file_handle.h"

namespace orv::download {

class 部分文件 {
  public:
    explicit 部分文件(std::string 路径);
    ~部分文件();  // an unfinished file is removed
    部分文件(const 部分文件&) = delete;
    部分文件& operator=(const 部分文件&) = delete;

    // Creates (or empties) the ".part" file. Empty text on success, else the reason.
    std::string 打开();
    // Writes at a byte offset (segments arrive out of order). False on a write error.
    bool 写入(std::uint64_t 偏移, std::string_view 数据);
    bool 清空();  // back to zero length, for a restart from the first byte
    // Why the last write, truncation or close failed, in the player's words ("磁盘空间不足: …").
    std::string 写入错误() const;
    // Checks the received length against the reported total (0 = unknown) and the expected
    // size and SHA-1, then renames into place. Empty text on success, else the reason; on
    // failure nothing is left behind.
    std::string 完成(std::uint64_t 已收, std::uint64_t 总长, const 文件校验& 校验);
    void 放弃();  // removes the ".part" file

    const std::string& 路径() const { return 路径_; }
    std::string 临时路径() const { return 路径_ + ".part"; }

  private:
    std::string 路径_;
    platform::FileHandle 文件_;
};

// 40 hex digits (either case): a SHA-1 a file can be checked against.
bool 是SHA1(std::string_view 文本);

// A file already at its path counts as present when it is a regular file of the expected
// size (one stat; its content is not hashed). Without an expected size, existence is enough.
bool 已有文件相符(const std::string& 路径, const 文件校验& 校验);

// Whether a file on disk has the size and SHA-1 the check gives (the file is read when a
// SHA-1 is given): for a fresh download that arrived under another name.
bool 文件相符(const std::string& 路径, const 文件校验& 校验);

// SHA-1 of bytes as 40 lower-case hex digits.
std::string 数据SHA1(std::string_view 数据);

// SHA-1 of a file's content as 40 lower-case hex digits; empty when it cannot be read.
std::string 文件SHA1(const std::string& 路径);

}  // namespace orv::download
