// The process-wide state every subsystem reads: created empty before start-up, filled by
// start-up and the Parts that own each value, living for the whole run.
#pragma once
#include <array>
#include <mutex>
#include <string>
#include <thread>

#include "support/endpoints.h"

namespace orv {

// A text written by one worker thread and read by others (the server-status thread's values).
class 共享文本 {
  public:
    std::string 取() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void 置(std::string value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

  private:
    mutable std::mutex mutex_;
    std::string value_;
};

struct 共享状态 {
    std::string 运行目录;  // folder of the executable (or the CLI's --dir), no trailing '/'
    std::string 配置文件;  // 运行目录 + "/vrnconfig.ini"
    std::string 游戏目录;  // 运行目录 + "/.minecraft"
    // 1: Java version text (empty when none found), 2: Java "bin" folder ending in '/',
    // 3: "x64" or "x86".
    std::array<std::string, 3> JAVA信息;
    std::string 玩家名字;
    std::string 最大内存;  // MB as decimal digits
    std::string JAVA路径;
    bool 是否正版登陆 = false;
    std::string 正版密码;
    bool 统一登录启用 = false;
    std::string 统一登录ID;
    std::string 统一登录地址;  // {unified-api} + "/" + ID + "/"
    std::string TokenA;
    std::string TokenC;
    std::string UUID;
    共享文本 服务器名称;  // written by the server-status thread
    共享文本 服务器地址;
    std::string 当前版本;
    std::thread 启动线程;
    std::string 游戏进程ID;  // decimal; "0" when the last start failed; empty before any
    support::Endpoints 端点;

    // Sets the three folder values from the run folder and loads its endpoints.
    void 置运行目录(const std::string& run_folder);
};

// The one shared state of the process.
共享状态& 全局状态();

}  // namespace orv
