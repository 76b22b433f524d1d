#include "installer/install_controller.h"

#include <exception>
#include <mutex>

#include "download/box.h"
#include "launch/asset_update.h"
#include "platform/memory_trim.h"
#include "platform/url_reader.h"

namespace orv::installer {

namespace {

// Why a fetch gave no list, as the player can act on it.
std::string 目录失败原因(const std::string& 文本, const std::string& 地址) {
    if (文本.empty()) return "无法连接镜像或镜像出错 (" + 地址 + ")";
    return "镜像返回的内容不是版本列表 (" + 地址 + ")";
}

}  // namespace

// Forwards to the window until the stop: setters under a lock the stop request also takes, so
// once 请求停止 has returned none is running or will run; a question or download window asked
// after the stop is not shown (the default answer, an aborted run).
class 安装控制器::守卫界面 : public 安装界面 {
  public:
    explicit 守卫界面(安装界面& 界面) : 界面_(界面) {}

    void 停() {
        // Taking the lock waits for a setter already in progress, so none is still running when
        // this returns.
        std::lock_guard lock(锁_);
        停_ = true;
    }

    信息框结果 信息框(const 信息框参数& p) override {
        if (已停()) return {p.默认按钮, false};
        return 界面_.信息框(p);
    }
    bool 打开下载窗口(download::下载请求& 请求, std::stop_token 停止) override {
        if (已停()) {
            请求.下载中断 = true;
            return false;
        }
        return 界面_.打开下载窗口(请求, std::move(停止));
    }
    void 置下载标题(std::string_view t) override {
        转发([&] { 界面_.置下载标题(t); });
    }
    void 置下载可用(bool b) override {
        转发([&] { 界面_.置下载可用(b); });
    }
    void 置更新标题(std::string_view t) override {
        转发([&] { 界面_.置更新标题(t); });
    }
    void 置更新可用(bool b) override {
        转发([&] { 界面_.置更新可用(b); });
    }
    void 置目录获取中(bool b) override {
        转发([&] { 界面_.置目录获取中(b); });
    }
    void 显示目录(const 版本条目表& 表) override {
        转发([&] { 界面_.显示目录(表); });
    }
    void 目录获取失败(std::string_view 原因) override {
        转发([&] { 界面_.目录获取失败(原因); });
    }
    void 置已安装版本(const std::vector<std::string>& v) override {
        转发([&] { 界面_.置已安装版本(v); });
    }

  private:
    bool 已停() {
        std::lock_guard lock(锁_);
        return 停_;
    }
    template <class F>
    void 转发(F f) {
        // f runs under the lock, so a setter must not wait for a thread that may be inside 请求停止,
        // nor call back into this guard.
        std::lock_guard lock(锁_);
        if (!停_) f();
    }

    安装界面& 界面_;
    std::mutex 锁_;
    bool 停_ = false;
};

安装控制器::安装控制器(安装界面& 界面) : 界面_(界面) {}

安装控制器::~安装控制器() {
    停止();
}

bool 安装控制器::启动(bool 忙, std::function<void(安装界面&, std::stop_token)> 工作) {
    // The worker itself, for example from its completion callback, is refused; going on would make
    // it join itself.
    if (std::this_thread::get_id() == 线程_.get_id()) return false;
    // exchange tests and claims the slot in one step, so two callers cannot both start.
    if (运行中_.exchange(true)) return false;
    if (线程_.joinable()) 线程_.join();  // the last worker has ended
    忙_ = 忙;
    // A stopped guard never opens again, so every run needs its own.
    守卫_ = std::make_shared<守卫界面>(界面_);
    线程_ = std::jthread([this, guard = 守卫_, 工作 = std::move(工作)](std::stop_token 停止) {
        try {
            工作(*guard, 停止);
        } catch (const std::exception&) {
            // Nothing leaves the worker; the window's buttons come back below.
            if (!停止.stop_requested()) {
                guard->置下载标题(空闲标题);
                guard->置更新可用(true);
                guard->置下载可用(true);
            }
        }
        // 忙_ is cleared first: once 运行中_ is false a new start may set 忙_, and clearing it
        // afterwards would wipe the new run's value.
        忙_ = false;
        运行中_ = false;
    });
    return true;
}

bool 安装控制器::获取目录(目录种类 种类, const support::Endpoints& 端点, std::string 游戏版本) {
    return 启动(false,
                [种类, 端点, 游戏版本 = std::move(游戏版本)](安装界面& 界面, std::stop_token 停止) {
                    界面.置目录获取中(true);
                    platform::trim_working_set();
                    const std::string 地址 = 目录地址(种类, 端点, 游戏版本);
                    platform::UrlReadOptions options;
                    options.stop = 停止;
                    const std::string 文本 = platform::url_read(地址, options);
                    目录结果 r = 解析目录(种类, 文本, 游戏版本);
                    if (停止.stop_requested()) return;  // the results are dropped
                    界面.显示目录(r.表);
                    if (r.表.空() && (!r.已读取 || r.列表失败)) {
                        界面.置目录获取中(false);
                        界面.目录获取失败(目录失败原因(文本, 地址));
                        return platform::trim_working_set();
                    }
                    if (r.列表失败)
                        界面.信息框(download::询问框("提示 :", 信息框图标::警告,
                                                     std::string(列表失败文本), {"确认"}));
                    界面.置目录获取中(false);
                    platform::trim_working_set();
                });
}

bool 安装控制器::安装(安装环境 环境, 目录种类 种类, 版本条目 条目, 安装回调 完成) {
    return 启动(true, [环境 = std::move(环境), 种类, 条目 = std::move(条目),
                       完成 = std::move(完成)](安装界面& 界面, std::stop_token 停止) {
        界面.置更新可用(false);
        界面.置下载可用(false);
        安装结果 r = 开始下载(界面, 环境, 种类, 条目, 停止);
        // The slot is still taken here, so the callback cannot start the next action directly.
        if (完成) 完成(std::move(r));
    });
}

bool 安装控制器::更新资源(安装环境 环境, std::string 版本) {
    return 启动(true, [环境 = std::move(环境), 版本 = std::move(版本)](安装界面& 界面,
                                                                       std::stop_token 停止) {
        // No button has been changed yet, so this return has nothing to restore.
        if (版本.empty()) {
            界面.信息框(download::询问框("提示 :", 信息框图标::信息,
                                         "请选择需要更新资源文件的游戏版本。", {"确认"}));
            return;
        }
        界面.置更新可用(false);
        界面.置下载可用(false);
        界面.置更新标题("处理中...");
        download::下载请求 请求;
        launch::下载资源文件(版本, {环境.游戏目录, 环境.端点}, 请求, 界面, 停止);
        界面.置更新可用(true);
        界面.置下载可用(true);
        界面.置更新标题("更新资源文件");
    });
}

void 安装控制器::请求停止() {
    // The token aborts the work itself, the guard silences its output; before the first run there
    // is no guard.
    线程_.request_stop();
    if (守卫_) 守卫_->停();
}

void 安装控制器::停止() {
    请求停止();
    if (线程_.joinable() && std::this_thread::get_id() != 线程_.get_id()) 线程_.join();
}

void 安装控制器::关闭(const std::string& 游戏目录) {
    停止();
    // The worker has ended by now and cannot write into the folder during the deletion, unless 关闭
    // is called on the worker itself.
    删除工作目录(游戏目录);
}

}  // namespace orv::installer
