#include "accounts/account_list.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/file_handle.h"
#include "platform/files.h"
#include "platform/machine_identity.h"
#include "platform/profile_lock.h"
#include "startup/settings.h"
#include "support/text_encoding.h"
#include "support/visible_text.h"

namespace orv::accounts {

namespace {

// "20261229-212000" (UTC): the damaged copy's name tells when it was put aside.
std::string 时间文本() {
    using namespace std::chrono;
    auto now = floor<seconds>(system_clock::now());
    auto day = floor<days>(now);
    year_month_day ymd{day};
    hh_mm_ss hms{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u-%02ld%02ld%02ld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long>(hms.hours().count()), static_cast<long>(hms.minutes().count()),
                  static_cast<long>(hms.seconds().count()));
    return text;
}

std::string 另存名(const std::string& 文件) {
    std::string base = 文件 + ".damaged-" + 时间文本();
    std::string name = base;
    for (int n = 2; platform::path_exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// The file's content, with the lock held when a damaged file is to be put aside.
读取结果 读取_已锁定(const std::string& 文件, 损坏时 处理 = 损坏时::另存) {
    读取结果 r;
    if (!platform::path_exists(文件)) return r;
    auto text = platform::read_file(文件);
    if (!text) {
        r.提示 = "无法读取账户列表文件 " + 文件 + "；设置中的账户仍可使用。";
        return r;
    }
    auto parsed = 账户文件_解析(*text);
    if (auto* 文件内容 = std::get_if<账户文件>(&parsed)) {
        r.文件 = std::move(*文件内容);
        return r;
    }
    std::string why = std::get<std::string>(parsed);
    if (处理 == 损坏时::留下) {
        r.提示 = "账户列表文件 " + 文件 + " 已损坏（" + why + "）；设置中的账户仍可使用。";
        return r;
    }
    std::string aside = 另存名(文件);
    std::string failed = platform::rename_file(文件, aside);
    r.提示 = failed.empty() ? "账户列表文件 " + 文件 + " 已损坏（" + why + "），已另存为 " + aside +
                                  "；设置中的账户仍可使用。"
                            : "账户列表文件 " + 文件 + " 已损坏（" + why + "），也无法另存（" +
                                  failed + "）；设置中的账户仍可使用。";
    return r;
}

std::string 新标识(const 账户文件& f) {
    for (;;) {
        unsigned char bytes[4];
        if (!platform::random_bytes(bytes, sizeof bytes)) return {};
        std::string id = platform::lower_hex(bytes, sizeof bytes);
        bool used = std::any_of(f.账户表.begin(), f.账户表.end(),
                                [&](const 账户& a) { return a.标识 == id; });
        if (!used) return id;
    }
}

账户 设置项(std::string_view 种类名, 账户类别 类别, std::string 名称) {
    账户 a;
    a.标识 = std::string(设置账户前缀) + std::string(种类名);
    a.类别 = 类别;
    a.名称 = std::move(名称);
    a.来自设置 = true;
    return a;
}

bool 同一档案(const 账户& a, const 账户& b) {
    if (a.类别 != b.类别) return false;
    if (a.类别 == 账户类别::离线) return a.名称 == b.名称;
    return !a.UUID.empty() && a.UUID == b.UUID && a.API根 == b.API根;
}

std::vector<账户>::iterator 找(账户文件& f, const std::string& 标识) {
    return std::find_if(f.账户表.begin(), f.账户表.end(),
                        [&](const 账户& a) { return a.标识 == 标识; });
}

void 写入设置(const 设置& 设置, const 账户& a) {
    设置.置(文本键::玩家名字, a.名称);
    设置.置(开关键::是否正版登陆, false);
    设置.置(开关键::统一登录启用, false);
}

}  // namespace

std::string 账户列表路径(const std::string& 运行目录) {
    return platform::join_path(运行目录, 账户文件名);
}

读取结果 账户列表_读取(const std::string& 文件, 损坏时 处理) {
    读取结果 r = 读取_已锁定(文件, 损坏时::留下);
    if (r.提示.empty() || 处理 == 损坏时::留下 || !platform::path_exists(文件)) return r;
    // Damaged as read without the lock: another process may be writing it just now, and only
    // what is damaged under the lock is put aside.
    platform::ProfileLock lock(文件);
    if (!lock.held()) return r;
    return 读取_已锁定(文件);
}

修改结果 账户列表_修改(const std::string& 文件, const std::function<std::string(账户文件&)>& 改) {
    修改结果 r;
    if (platform::profile_is_outside_link(文件)) {
        r.错误 = "账户列表文件 " + 文件 + " 是指向运行目录以外的文件的链接，不会写入它。";
        return r;
    }
    platform::ProfileLock lock(文件);
    if (!lock.held()) {
        r.错误 = "无法锁定账户列表文件 " + 文件 + "（运行目录不可写，或另一个进程一直占用它）。";
        return r;
    }
    读取结果 now = 读取_已锁定(文件);
    r.提示 = now.提示;
    const 账户文件 before = now.文件;
    r.错误 = 改(now.文件);
    if (!r.错误.empty() || now.文件 == before) return r;
    if (!platform::write_private_file(文件, 账户文件_文本(now.文件), 0600))
        r.错误 = "无法写入账户列表文件 " + 文件 + "。";
    return r;
}

std::vector<账户> 设置中的账户(const 设置& 设置) {
    std::vector<账户> list;
    std::string name = 设置.取(文本键::玩家名字);
    bool official = 设置.取(开关键::是否正版登陆);
    bool unified = 设置.取(开关键::统一登录启用);
    if (official) list.push_back(设置项("yggdrasil", 账户类别::正版, name));
    if (unified) {
        账户 a = 设置项("unified", 账户类别::统一登录, name);
        a.UUID = 设置.取(文本键::UUID);
        a.服务器名称 = 设置.取(文本键::统一登录ID);
        list.push_back(std::move(a));
    }
    if (!official && !unified && !name.empty())
        list.push_back(设置项("offline", 账户类别::离线, name));
    return list;
}

std::optional<账户> 选定新类账户(const 账户文件& 文件) {
    for (const auto& a : 文件.账户表)
        if (a.标识 == 文件.选定 && 新类别(a.类别)) return a;
    return std::nullopt;
}

账户总表 列出账户(const std::string& 文件, const 设置& 设置) {
    账户总表 t;
    读取结果 r = 账户列表_读取(文件);
    t.提示 = std::move(r.提示);
    t.账户表 = 设置中的账户(设置);
    if (auto chosen = 选定新类账户(r.文件)) {
        t.当前 = chosen->标识;
    } else if (!t.账户表.empty()) {
        t.当前 = t.账户表.front().标识;  // the order in which the launch tries the settings' kinds
    }
    for (auto& a : r.文件.账户表) t.账户表.push_back(std::move(a));
    return t;
}

std::string 离线名称错误(std::string_view 名称) {
    if (含控制字符(名称)) return "玩家名不能含有控制字符。";
    if (名称 == "输入游戏名" || support::gbk_length(名称) < 3) return "请确认玩家名长度大于3。";
    return {};
}

修改结果 添加账户(const std::string& 文件, 账户 a) {
    a.来自设置 = false;
    if (a.类别 == 账户类别::离线)
        if (std::string why = 离线名称错误(a.名称); !why.empty()) return {why, {}, {}};
    std::string id;
    修改结果 r = 账户列表_修改(文件, [&](账户文件& f) -> std::string {
        auto same = std::find_if(f.账户表.begin(), f.账户表.end(),
                                 [&](const 账户& b) { return 同一档案(a, b); });
        if (same != f.账户表.end() && a.类别 == 账户类别::离线)
            return "已有名为 " + a.名称 + " 的离线账户（" + same->标识 + "）。";
        if (same != f.账户表.end()) {
            a.标识 = same->标识;
            *same = a;
        } else {
            a.标识 = 新标识(f);
            if (a.标识.empty()) return "无法生成账户标识（系统的随机数来源不可用）。";
            f.账户表.push_back(a);
        }
        id = a.标识;
        return {};
    });
    r.标识 = id;
    return r;
}

修改结果 删除账户(const std::string& 文件, const std::string& 标识) {
    if (标识.starts_with(设置账户前缀))
        return {"账户 " + 标识 + " 来自设置，请在设置窗口中修改。", {}, 标识};
    修改结果 r = 账户列表_修改(文件, [&](账户文件& f) -> std::string {
        auto it = 找(f, 标识);
        if (it == f.账户表.end()) return "没有标识为 " + 标识 + " 的账户。";
        f.账户表.erase(it);
        if (f.选定 == 标识) f.选定.clear();
        return {};
    });
    r.标识 = 标识;
    return r;
}

修改结果 添加并选定账户(const std::string& 文件, const 设置& 设置, 账户 a) {
    修改结果 added = 添加账户(文件, std::move(a));
    if (!added.错误.empty()) return added;
    修改结果 selected = 选定账户(文件, 设置, added.标识);
    if (selected.提示.empty()) selected.提示 = added.提示;
    return selected;
}

修改结果 选定账户(const std::string& 文件, const 设置& 设置, const std::string& 标识) {
    if (标识.starts_with(设置账户前缀)) {
        auto derived = 设置中的账户(设置);
        bool present = std::any_of(derived.begin(), derived.end(),
                                   [&](const 账户& a) { return a.标识 == 标识; });
        if (!present) return {"设置中没有账户 " + 标识 + "。", {}, 标识};
    }
    std::optional<账户> into_settings;
    修改结果 r = 账户列表_修改(文件, [&](账户文件& f) -> std::string {
        if (标识.starts_with(设置账户前缀)) {
            f.选定.clear();
            return {};
        }
        auto it = 找(f, 标识);
        if (it == f.账户表.end()) return "没有标识为 " + 标识 + " 的账户。";
        if (新类别(it->类别)) {
            f.选定 = 标识;
            return {};
        }
        if (it->类别 != 账户类别::离线)
            return "列表中的" + std::string(类别说明(it->类别)) + "账户请在设置窗口中选用。";
        into_settings = *it;
        f.选定.clear();
        return {};
    });
    r.标识 = 标识;
    if (r.错误.empty() && into_settings) 写入设置(设置, *into_settings);
    return r;
}

}  // namespace orv::accounts
