/*
 * Collects return addresses with the C library's unwinder and turns an address into a module name
 * and offset by scanning /proc/self/maps. The lines go one by one from the reader to a finder
 * object, which remembers the last mapping at file offset 0 and stops the scan at the mapping that
 * holds the address. Only then is the result written. All buffers are on the stack, and 回溯_预备 has
 * to run before a crash can happen.
 */
#include "platform/backtrace.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>

namespace orv::platform {

void 回溯_预备() {
    void* frames[4];
    ::backtrace(frames, 4);
}

int 回溯_取(uintptr_t* 地址, int 最多) {
    constexpr int kMost = 128;
    void* frames[kMost];
    // Asking for more than 128 frames yields at most 128, the size of the local array.
    int n = ::backtrace(frames, 最多 < kMost ? 最多 : kMost);
    for (int i = 0; i < n; ++i) 地址[i] = reinterpret_cast<uintptr_t>(frames[i]);
    return n;
}

namespace {

// One line of /proc/self/maps: "start-end perms offset dev inode   path".
struct 映射行 {
    uintptr_t start = 0, end = 0, offset = 0;
    std::string_view path;
};

// Takes the leading lower-case hex digits off `s` and leaves the rest: "7f3a-80" gives 0x7f3a and
// leaves "-80". False when there is no digit at the front.
bool parse_hex(std::string_view& s, uintptr_t& out) {
    size_t i = 0;
    out = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) break;
        out = out << 4 | static_cast<uintptr_t>(d);
    }
    s.remove_prefix(i);
    return i > 0;
}

std::string_view next_field(std::string_view& s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    size_t end = s.find(' ');
    // Without a further space `end` is npos, and substr then takes all that is left.
    std::string_view field = s.substr(0, end);
    s.remove_prefix(end == std::string_view::npos ? s.size() : end);
    return field;
}

bool parse_line(std::string_view s, 映射行& out) {
    if (!parse_hex(s, out.start) || s.empty() || s.front() != '-') return false;
    s.remove_prefix(1);
    if (!parse_hex(s, out.end)) return false;
    next_field(s);  // permissions
    std::string_view offset = next_field(s);
    if (!parse_hex(offset, out.offset)) return false;
    next_field(s);  // device
    next_field(s);  // inode
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    // The rest of the line is taken whole, so a path with spaces in it is not cut at the first
    // one.
    out.path = s;
    return true;
}

std::string_view base_name(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Finds the mapping holding one address; the module's load address is the start of its
// mapping at file offset 0 (the lowest one: the map is sorted by address).
class 模块查找 {
  public:
    explicit 模块查找(uintptr_t address) : address_(address) {}

    // False once the answer is known.
    bool line(std::string_view text) {
        映射行 m;
        // Anonymous memory and entries such as "[heap]" are passed over. An address inside one is
        // therefore never found and is written as "?".
        if (!parse_line(text, m) || m.path.empty() || m.path.front() != '/') return true;
        if (m.offset == 0) {
            base_ = m.start;
            base_path_len_ = copy(m.path, base_path_, sizeof base_path_);
        }
        // The end address is exclusive, as in the map itself.
        if (address_ < m.start || address_ >= m.end) return true;
        size_t n = copy(m.path, path_, sizeof path_);
        bool same =
            n == base_path_len_ && std::string_view(path_, n) == std::string_view(base_path_, n);
        // With a module's offset-0 mapping at 0x1000 and its code at 0x3000 with offset 0x2000,
        // address 0x3010 gives 0x3010 - 0x1000 = 0x2010. If the remembered base belongs to another
        // path, the start minus the file offset stands in for it.
        load_ = same ? base_ : m.start - m.offset;
        path_len_ = n;
        found_ = true;
        return false;
    }

    void write(定长文本& out) const {
        if (!found_) {
            out.加('?');
            return;
        }
        out.加(base_name({path_, path_len_})).加("+0x").加十六进制(address_ - load_);
    }

  private:
    static size_t copy(std::string_view from, char* to, size_t cap) {
        size_t n = from.size() < cap ? from.size() : cap;
        for (size_t i = 0; i < n; ++i) to[i] = from[i];
        return n;
    }

    uintptr_t address_;
    uintptr_t base_ = 0, load_ = 0;
    char base_path_[PATH_MAX];
    size_t base_path_len_ = 0;
    char path_[PATH_MAX];
    size_t path_len_ = 0;
    bool found_ = false;
};

// Feeds the lines of a file to `on_line` (a line longer than the buffer is cut) until it says
// stop. Only read(2) on a fixed buffer.
template <typename F>
void each_line(const char* file, F&& on_line) {
    int fd = ::open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char chunk[4096];
    char line[PATH_MAX + 256];
    // Bytes of the current line so far. It lives outside the read loop because a line may be split
    // between two chunks.
    size_t used = 0;
    bool going = true;
    while (going) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n && going; ++i) {
            if (chunk[i] == '\n') {
                going = on_line(std::string_view(line, used));
                used = 0;
            } else if (used < sizeof line) {
                line[used++] = chunk[i];
            }
        }
    }
    // A last line without a newline still counts, unless the callback has already stopped the
    // scan.
    if (going && used > 0) on_line(std::string_view(line, used));
    ::close(fd);
}

}  // namespace

void 回溯_写模块位置(定长文本& out, uintptr_t 地址) {
    模块查找 find(地址);
    each_line("/proc/self/maps", [&](std::string_view text) { return find.line(text); });
    find.write(out);
}

}  // namespace orv::platform
