// Typed access to the settings file "vrnconfig.ini": the one place that knows each key's
// section and spelling and what an absent value means. Nothing is cached: every read goes to
// the file and every write reaches it at once (through 读配置/写配置, so tokens stay protected
// and GBK stays at the file's edge), which keeps two processes in step. A handle is cheap to
// copy; copies share their change listeners, and every call may come from any thread.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "startup/settings_file.h"

namespace orv {

// Text keys. Numbers are decimal texts and stay texts here: the callers own their ranges.
enum class 文本键 {
    玩家名字,
    最大内存,
    JAVA路径,
    游戏标题,
    后置参数,
    版本,
    更新信息,
    同时下载数,
    密码文件口令,
    统一登录ID,
    TokenA,
    TokenC,
    UUID,
    ServerIP,
    自动进服参数,  // "autoserver"
    令牌服务器,    // the unified-login address that issued TokenA/TokenC ("TokenServer")
    代理服务器,    // the web address the agent file came from ("AgentServer")
    正版服务器,    // the official server the saved password is for
    Java目录,      // folders of extra Java installations, separated by ';' ("java目录")
};

// Yes/no keys, stored as "真"/"假". Each key has its own reading of an absent or other value.
enum class 开关键 {
    是否正版登陆,  // only "真" is on
    内存设置方式,  // only "假" is off (automatic unless set by hand)
    随机背景,
    调试模式,
    极简模式,
    统一登录启用,  // "启用"
    自动进服,      // "auto"
};

struct 键位置 {
    std::string_view 节;
    std::string_view 键;
};
键位置 位置(文本键 k);
键位置 位置(开关键 k);

class 设置 {
  public:
    explicit 设置(std::string 文件);

    const std::string& 文件() const;

    std::string 取(文本键 k) const;
    void 置(文本键 k, std::string_view 值) const;
    bool 取(开关键 k) const;
    void 置(开关键 k, bool 值) const;

    // Version isolation: only "假" under the version's own name gives it its own folder.
    bool 版本隔离(std::string_view 版本) const;
    void 置版本隔离(std::string_view 版本, bool 隔离) const;

    // The first write that failed through this handle or its copies since the last call: why,
    // in the player's words ("设置未能保存" is for the caller to add); empty when none failed.
    // A failed write leaves the file as it was.
    std::string 取写入失败() const;

    // Told after every write made through this handle or its copies, on the writer's thread.
    using 变化回调 = std::function<void(std::string_view 节, std::string_view 键)>;
    std::size_t 订阅(变化回调 回调) const;
    void 退订(std::size_t 编号) const;

  private:
    friend class 设置会话;
    struct 内部;
    void 通知(std::string_view 节, std::string_view 键) const;
    void 写(std::string_view 节, std::string_view 键, std::string_view 值) const;
    std::shared_ptr<内部> 内部_;
};

// Typed reads and writes under one hold of the settings lock shared by all processes, for a
// step that decides on what the file holds now (a token renewal re-reads the stored token).
// Listeners hear the writes when the session ends and the lock is free again. While it lives,
// the same thread must not write through 设置.
class 设置会话 {
  public:
    explicit 设置会话(const 设置& 设置);
    ~设置会话();
    设置会话(const 设置会话&) = delete;
    设置会话& operator=(const 设置会话&) = delete;

    bool 已锁定() const;  // false: the lock could not be had, reads work and writes fail
    std::string 取(文本键 k) const;
    std::string 存储值(文本键 k) const;  // as the file holds it (a token still protected)
    bool 置(文本键 k, std::string_view 值);
    bool 取(开关键 k) const;
    bool 置(开关键 k, bool 值);

  private:
    设置 设置_;
    std::optional<配置会话> 会话_;
    std::vector<键位置> 已写_;
};

}  // namespace orv
