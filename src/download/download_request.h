// The values an opener fills before a download run and reads afterwards. Passed explicitly to
// the run; the run writes back the resolved addresses, the abort flag and the failures.
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv::download {

// What a finished file must match before it is moved into place (either part may be absent).
struct 文件校验 {
    std::optional<std::uint64_t> 大小;
    std::string 哈希;  // SHA-1 as 40 hex digits, or empty
    bool operator==(const 文件校验&) const = default;
};

// One file that did not arrive: the address last tried (after redirects) and why.
struct 失败记录 {
    int 序号 = 0;  // index into 下载地址表, from 1
    std::string 地址;
    std::string 路径;
    std::string 原因;
};

// What a run is for: it decides the header, the limit, whether closing asks, and which window
// owns the dialog (the core and a plain folder download belong to the main window, installer
// files to the installer window, libraries to none; assets to the window of whoever opened it).
enum class 下载种类 : int { 其他 = 0, 安装文件 = 1, 支持库 = 2, 资源 = 3, 原版核心 = 4 };

struct 下载请求 {
    std::vector<std::string> 下载地址表;  // list mode: replaced by the address really used
    std::vector<std::string> 下载路径表;  // list mode: full local path per address
    std::vector<文件校验> 校验表;         // optional, same index as 下载地址表
    std::string 下载目录;                 // folder mode when not empty
    下载种类 下载类型 = 下载种类::其他;
    std::string 下载名称;               // version id (原版核心) or display name (安装文件)
    std::atomic<bool> 下载中断{false};  // set by the run when it was aborted
    std::vector<失败记录> 失败表;       // filled when the run has ended

    void 清空() {
        下载地址表.clear();
        下载路径表.clear();
        校验表.clear();
        失败表.clear();
        下载目录.clear();
        下载名称.clear();
        下载类型 = 下载种类::其他;
        下载中断 = false;
    }
};

}  // namespace orv::download
