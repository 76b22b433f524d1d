// What the crash handler does to the outside world, each step async-signal-safe: write a file
// link-safely, restart the program, end the process. No allocation, no stdio, no locks.
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/crash_text.h"

namespace orv::platform {

// A file written beside its target under a fresh random name, created exclusively and never
// through a link, then renamed over the target (a link standing there is replaced, not
// followed). Dropped without 提交, the temporary file is removed.
class 崩溃文件 {
  public:
    // `目录` and `名称` must stay valid while the object lives.
    崩溃文件(const char* 目录, const char* 名称) noexcept;
    ~崩溃文件();
    崩溃文件(const 崩溃文件&) = delete;
    崩溃文件& operator=(const 崩溃文件&) = delete;

    bool 可用() const noexcept { return fd_ >= 0; }
    bool 写(std::string_view bytes) noexcept;
    // Appends the process's memory map (/proc/self/maps).
    bool 写内存映射() noexcept;
    bool 提交() noexcept;

  private:
    void 放弃() noexcept;
    const char* 目录_;
    const char* 名称_;
    char 临时_[4096 + 64] = {};
    int fd_ = -1;
};

// Starts `程序` (an absolute path: spaces are fine, no shell is involved) as a fresh copy of
// this program with the single argument `参数`, the environment unchanged, no signal blocked
// and only descriptors 0-2 inherited; does not wait. False when no process could be made.
bool 崩溃_启动自身(const char* 程序, const char* 参数) noexcept;

// The path of the running executable into `out` (NUL-terminated); false when unknown.
bool 崩溃_本程序路径(char* out, size_t capacity) noexcept;

[[noreturn]] void 崩溃_结束进程(int 退出码) noexcept;
// Parks a thread that must not go on until the process ends.
[[noreturn]] void 崩溃_停住本线程() noexcept;

long 崩溃_线程号() noexcept;
long 崩溃_进程号() noexcept;
// "YYYY-MM-DD hh:mm:ss UTC" of now.
void 崩溃_写时间(定长文本& out) noexcept;
void 崩溃_写标准错误(std::string_view text) noexcept;

}  // namespace orv::platform
