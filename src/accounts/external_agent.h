// The authlib-injector agent: its artifact record from the download API (the mirror's form
// first, the project's own as the fallback), the jar checked against the record's SHA-256 and
// kept in ".minecraft/authlib-injector/" with a record of what it is.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "auth/http_request.h"
#include "support/endpoints.h"

namespace orv::accounts {

struct 代理制品 {
    long 构建号 = 0;       // "build_number"
    std::string 版本;      // "version"
    std::string 下载地址;  // "download_url"
    std::string SHA256;    // "checksums.sha256", lower-case hex
};

// An artifact record ("artifact/latest.json"); nothing unless it names a build, a version, an
// http(s) address and a SHA-256.
std::optional<代理制品> 外置_解析制品记录(std::string_view 文本);

// ".minecraft/authlib-injector"
std::string 外置_代理目录(std::string_view 游戏目录);

struct 代理准备结果 {
    std::string 路径;  // the checked jar to start the game with; empty: none
    std::string 版本;
    std::string 错误;  // why there is none, for the player
    std::string 提示;  // the launch goes on with the kept jar, and why
};

// The agent a launch uses. The newest record is read; when it names a newer build than the kept
// one (or nothing checked is kept) its jar is fetched, and stored only when its SHA-256 is the
// record's. A kept jar is checked against its own record before every use. No jar that failed
// a check is ever named. Blocking (network).
代理准备结果 外置_准备代理(const std::string& 游戏目录, const support::Endpoints& 端点,
                           const auth::HTTP限制& 限制);

}  // namespace orv::accounts
