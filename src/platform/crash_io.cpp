/*
 * Carries out the crash handler's effects with direct system calls and fixed buffers. A report
 * file is opened under a temporary name by the constructor, filled by any number of writes and
 * given its real name by 提交. The first failed write drops it, after which the later steps just
 * return false. The other functions start a new copy of the program, end the process or park a
 * thread, and supply ids and the time for the report's text.
 */
#include "platform/crash_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

extern char** environ;

namespace orv::platform {

namespace {

// write may accept only part of the bytes, so the loop goes on with the rest. A result of 0 counts
// as failure, since repeating it could loop forever.
bool write_all(int fd, std::string_view bytes) noexcept {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Eight unpredictable bytes for a temporary name; the clock and ids when the kernel's random
// source fails (the exclusive create still refuses anything planted at the name).
uint64_t fresh_number() noexcept {
    uint64_t v = 0;
    if (::getrandom(&v, sizeof v, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof v)) return v;
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_nsec) ^ (static_cast<uint64_t>(ts.tv_sec) << 30) ^
           (static_cast<uint64_t>(::syscall(SYS_gettid)) << 48);
}

}  // namespace

崩溃文件::崩溃文件(const char* 目录, const char* 名称) noexcept : 目录_(目录), 名称_(名称) {
    // One byte is held back for the NUL that open, unlink and rename need.
    定长文本 temp(临时_, sizeof 临时_ - 1);
    temp.加(目录_).加("/.orv-").加十六进制(fresh_number(), 16).加(".tmp");
    // A path cut short would name some other file, so `fd_` stays -1 and the object reports itself
    // unusable.
    if (temp.被截断()) return;
    临时_[temp.长度()] = '\0';
    fd_ = ::open(临时_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

崩溃文件::~崩溃文件() {
    放弃();
}

void 崩溃文件::放弃() noexcept {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(临时_);
    fd_ = -1;
}

// A failed write removes the temporary file at once, so a report with a hole in it can never be
// renamed into place.
bool 崩溃文件::写(std::string_view bytes) noexcept {
    if (fd_ < 0) return false;
    if (write_all(fd_, bytes)) return true;
    放弃();
    return false;
}

bool 崩溃文件::写内存映射() noexcept {
    int in = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    char chunk[4096];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // 0 is the end of the map; a negative result is a read error, and what was written so
            // far stays in the file.
            ok = n == 0;
            break;
        }
        if (!写(std::string_view(chunk, static_cast<size_t>(n)))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    return ok;
}

bool 崩溃文件::提交() noexcept {
    if (fd_ < 0) return false;
    char target[sizeof 临时_];
    定长文本 path(target, sizeof target - 1);
    path.加(目录_).加('/').加(名称_);
    if (path.被截断()) {
        放弃();
        return false;
    }
    // The data is flushed before the rename, so that the final name is not given to a file whose
    // contents have yet to reach the disk.
    target[path.长度()] = '\0';
    ::fsync(fd_);
    ::close(fd_);
    // Cleared before the rename because the descriptor is closed by now; the destructor would
    // otherwise close that number again and unlink the temporary name.
    fd_ = -1;
    if (::rename(临时_, target) == 0) return true;
    ::unlink(临时_);
    return false;
}

bool 崩溃_启动自身(const char* 程序, const char* 参数) noexcept {
    // _Fork is the async-signal-safe fork: no atfork handlers, no locks taken.
    pid_t pid = ::_Fork();
    if (pid < 0) return false;
    // The parent goes on at once. True means only that a process was made, not that the program in
    // it started.
    if (pid > 0) return true;
    // The child inherits the handler's blocked signals; a fresh program must start with none.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Closes everything from 3 upwards in one call. Where the kernel refuses it, the loop closes 3
    // to 4095 one by one.
    if (::syscall(SYS_close_range, 3u, ~0u, 0u) != 0) {
        for (int fd = 3; fd < 4096; ++fd) ::close(fd);
    }
    char* const argv[] = {const_cast<char*>(程序), const_cast<char*>(参数), nullptr};
    ::execve(程序, argv, environ);
    // Replaced or removed since it started (an update): the running file itself.
    ::execve("/proc/self/exe", argv, environ);
    ::_exit(127);
}

bool 崩溃_本程序路径(char* out, size_t capacity) noexcept {
    if (capacity == 0) return false;
    // readlink writes no NUL, so one byte is kept free for it.
    ssize_t n = ::readlink("/proc/self/exe", out, capacity - 1);
    if (n <= 0) return false;
    out[n] = '\0';
    return true;
}

void 崩溃_结束进程(int 退出码) noexcept {
    ::_exit(退出码);
}

void 崩溃_停住本线程() noexcept {
    // pause returns whenever a signal handler has run, hence the loop.
    for (;;) ::pause();
}

long 崩溃_线程号() noexcept {
    return static_cast<long>(::syscall(SYS_gettid));
}
long 崩溃_进程号() noexcept {
    return static_cast<long>(::getpid());
}

void 崩溃_写时间(定长文本& out) noexcept {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // Civil date from days since 1970-01-01 (gmtime is not async-signal-safe).
    int64_t secs = ts.tv_sec;
    int64_t days = secs / 86400, rem = secs % 86400;
    // Division rounds towards zero, so a time before 1970 needs moving back a day: -1 second gives
    // day -1 and 86399 seconds.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    // Counts from 1 March of year 0, which puts the leap day at the end of a year, and splits the
    // count into eras of 400 years (146097 days). Day 0 becomes 719468: era 4, day of era 135080,
    // year of era 369, day of year 306, `mp` 10. That gives day 1, month 1 and year 369 + 1600 + 1
    // = 1970.
    days += 719468;
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    int64_t doe = days - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int64_t day = doy - (153 * mp + 2) / 5 + 1;
    int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the year that began in March, so they belong to the next calendar
    // year.
    int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    out.加十进制(year, 4).加('-').加十进制(month, 2).加('-').加十进制(day, 2).加(' ');
    out.加十进制(rem / 3600, 2).加(':').加十进制(rem / 60 % 60, 2).加(':').加十进制(rem % 60, 2);
    out.加(" UTC");
}

void 崩溃_写标准错误(std::string_view text) noexcept {
    write_all(2, text);
}

}  // namespace orv::platform
