// The installer window's one worker slot: a catalogue fetch, an install or an asset update
// ("更新") runs on a thread of its own, one at a time. The worker reaches the window only
// through its port, wrapped so that after a stop request nothing reaches it any more; the stop
// also aborts a download under way. Closing the window stops the worker, waits for it and
// deletes the work folder.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "installer/catalogue.h"
#include "installer/install_actions.h"
#include "installer/install_port.h"

namespace orv::installer {

class 安装控制器 {
  public:
    // Called on the worker as its last act, also after a stop (the port is not).
    using 安装回调 = std::function<void(安装结果)>;

    explicit 安装控制器(安装界面& 界面);
    ~安装控制器();  // 停止()
    安装控制器(const 安装控制器&) = delete;
    安装控制器& operator=(const 安装控制器&) = delete;

    // A radio button: fetches the catalogue (of 游戏版本 for the kinds listed per game
    // version). Refused (false, nothing done) while an install or an update runs, and while a
    // fetch runs.
    bool 获取目录(目录种类 种类, const support::Endpoints& 端点, std::string 游戏版本 = {});
    // The install button: refused while any worker runs (`更新` is disabled then).
    bool 安装(安装环境 环境, 目录种类 种类, 版本条目 条目, 安装回调 完成 = {});
    // The "更新" button for the version chosen in `资源` (empty: none chosen). Refused while an
    // install or an update runs.
    bool 更新资源(安装环境 环境, std::string 版本);

    bool 忙() const { return 忙_; }          // an install or an update runs
    bool 运行中() const { return 运行中_; }  // any worker runs

    void 请求停止();  // returns at once; afterwards the worker never touches the port
    void 停止();      // the request, then waits for the worker
    // The close button: stop, wait, and delete the work folder below 游戏目录.
    void 关闭(const std::string& 游戏目录);

    class 守卫界面;  // the port as the current worker sees it

  private:
    bool 启动(bool 忙, std::function<void(安装界面&, std::stop_token)> 工作);

    安装界面& 界面_;
    std::shared_ptr<守卫界面> 守卫_;
    std::atomic<bool> 忙_{false}, 运行中_{false};
    std::jthread 线程_;
};

}  // namespace orv::installer
