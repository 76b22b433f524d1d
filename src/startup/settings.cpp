#include "startup/settings.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "startup/server_binding.h"
#include "startup/settings_file.h"

namespace orv {

struct 设置::内部 {
    std::string 文件;
    std::mutex 锁;
    std::map<std::size_t, 变化回调> 回调;
    std::size_t 下个编号 = 1;
    std::string 写入失败;  // the first since it was last taken
};

键位置 位置(文本键 k) {
    switch (k) {
        case 文本键::玩家名字:
            return {节_启动器, "玩家名字"};
        case 文本键::最大内存:
            return {节_启动器, "最大内存"};
        // Start-up creates it with this spelling; reads are case-insensitive ("java路径").
        case 文本键::JAVA路径:
            return {节_启动器, "JAVA路径"};
        case 文本键::游戏标题:
            return {节_启动器, "游戏标题"};
        case 文本键::后置参数:
            return {节_启动器, "后置参数"};
        case 文本键::版本:
            return {节_启动器, "版本"};
        case 文本键::更新信息:
            return {节_启动器, "更新信息"};
        case 文本键::同时下载数:
            return {节_启动器, "同时下载数"};
        case 文本键::密码文件口令:
            return {节_启动器, "密码文件口令"};
        case 文本键::统一登录ID:
            return {节_统一登录, "ID"};
        case 文本键::TokenA:
            return {节_统一登录, "TokenA"};
        case 文本键::TokenC:
            return {节_统一登录, "TokenC"};
        case 文本键::UUID:
            return {节_统一登录, "UUID"};
        case 文本键::ServerIP:
            return {节_统一登录, "ServerIP"};
        case 文本键::自动进服参数:
            return {节_统一登录, "autoserver"};
        case 文本键::令牌服务器:
            return {节_统一登录, 键_令牌服务器};
        case 文本键::代理服务器:
            return {节_统一登录, 键_代理服务器};
        case 文本键::正版服务器:
            return {节_启动器, 键_正版服务器};
        case 文本键::Java目录:
            return {节_启动器, "java目录"};
    }
    // With no default case, a compiler can warn about a key left out of the switch. A value
    // outside the enum ends here with empty names.
    return {};
}

键位置 位置(开关键 k) {
    switch (k) {
        case 开关键::是否正版登陆:
            return {节_启动器, "是否正版登陆"};
        case 开关键::内存设置方式:
            return {节_启动器, "内存设置方式"};
        case 开关键::随机背景:
            return {节_启动器, "随机背景"};
        case 开关键::调试模式:
            return {节_启动器, "调试模式"};
        case 开关键::极简模式:
            return {节_启动器, "极简模式"};
        case 开关键::统一登录启用:
            return {节_统一登录, "启用"};
        case 开关键::自动进服:
            return {节_统一登录, "auto"};
    }
    return {};
}

设置::设置(std::string 文件) : 内部_(std::make_shared<内部>()) {
    内部_->文件 = std::move(文件);
}

const std::string& 设置::文件() const {
    return 内部_->文件;
}

std::string 设置::取(文本键 k) const {
    auto [节, 键] = 位置(k);
    return 读配置(内部_->文件, 节, 键);
}

void 设置::置(文本键 k, std::string_view 值) const {
    auto [节, 键] = 位置(k);
    写(节, 键, 值);
}

namespace {

bool 开关值(开关键 k, std::string_view v) {
    // The one key whose absence means "on": memory is set automatically unless typed by hand.
    if (k == 开关键::内存设置方式) return v != 假;
    // An absent key reads as "", which is off here but on for 内存设置方式 above.
    return v == 真;
}

}  // namespace

bool 设置::取(开关键 k) const {
    auto [节, 键] = 位置(k);
    return 开关值(k, 读配置(内部_->文件, 节, 键));
}

void 设置::置(开关键 k, bool 值) const {
    auto [节, 键] = 位置(k);
    写(节, 键, 值 ? 真 : 假);
}

bool 设置::版本隔离(std::string_view 版本) const {
    // The stored text is inverted: "假" under the version's name means isolated, while "真" or an
    // absent entry means the shared folder.
    return !版本.empty() && 读配置(内部_->文件, 节_启动器, 版本) == 假;
}

void 设置::置版本隔离(std::string_view 版本, bool 隔离) const {
    if (版本.empty()) return;
    写(节_启动器, 版本, 隔离 ? 假 : 真);
}

std::size_t 设置::订阅(变化回调 回调) const {
    std::lock_guard lock(内部_->锁);
    // Numbers start at 1 and are not reused after 退订, so an old number cannot remove a newer
    // listener.
    std::size_t id = 内部_->下个编号++;
    内部_->回调.emplace(id, std::move(回调));
    return id;
}

void 设置::退订(std::size_t 编号) const {
    std::lock_guard lock(内部_->锁);
    内部_->回调.erase(编号);
}

void 设置::写(std::string_view 节, std::string_view 键, std::string_view 值) const {
    if (std::string why = 写配置(内部_->文件, 节, 键, 值); !why.empty()) {
        std::lock_guard lock(内部_->锁);
        if (内部_->写入失败.empty()) 内部_->写入失败 = std::move(why);
    }
    通知(节, 键);
}

std::string 设置::取写入失败() const {
    std::lock_guard lock(内部_->锁);
    return std::exchange(内部_->写入失败, {});
}

void 设置::通知(std::string_view 节, std::string_view 键) const {
    // Listeners run outside the lock so that one may read the settings or unsubscribe.
    std::vector<变化回调> listeners;
    {
        std::lock_guard lock(内部_->锁);
        // The callbacks are copied, so one that is unsubscribed while this round runs may still be
        // called once more.
        for (auto& [id, cb] : 内部_->回调) listeners.push_back(cb);
    }
    for (auto& cb : listeners) cb(节, 键);
}

设置会话::设置会话(const 设置& 设置) : 设置_(设置) {
    // 设置_ is a copy sharing the caller's listeners, so the session does not depend on the caller's
    // handle staying alive.
    会话_.emplace(设置.文件());
}

设置会话::~设置会话() {
    会话_.reset();  // the lock goes first: a listener may read or write the settings
    // Listeners run on the thread ending the session, in write order; a key written twice is
    // announced twice.
    for (const auto& [节, 键] : 已写_) 设置_.通知(节, 键);
}

bool 设置会话::已锁定() const {
    return 会话_->已锁定();
}

std::string 设置会话::取(文本键 k) const {
    auto [节, 键] = 位置(k);
    return 会话_->读(节, 键);
}

std::string 设置会话::存储值(文本键 k) const {
    auto [节, 键] = 位置(k);
    return 会话_->读存储值(节, 键);
}

bool 设置会话::置(文本键 k, std::string_view 值) {
    auto where = 位置(k);
    if (!会话_->写(where.节, where.键, 值)) return false;
    // Reached only after a successful write, so failed ones are not announced. The stored views
    // stay valid because 位置 returns names with static lifetime.
    已写_.push_back(where);
    return true;
}

bool 设置会话::取(开关键 k) const {
    auto [节, 键] = 位置(k);
    return 开关值(k, 会话_->读(节, 键));
}

bool 设置会话::置(开关键 k, bool 值) {
    auto where = 位置(k);
    if (!会话_->写(where.节, where.键, 值 ? 真 : 假)) return false;
    已写_.push_back(where);
    return true;
}

}  // namespace orv
