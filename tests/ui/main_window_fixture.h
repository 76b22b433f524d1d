// A run folder and a shared state for the main window, with everything the window would hand to
// the desktop or use to end the program recorded instead. The update host is a closed loopback
// port unless a test points it elsewhere, so no window ever reaches outside 127.0.0.1.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "startup/settings.h"
#include "startup/shared_state.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"
#include "ui/support/ui_wait.h"

namespace orv::ui::test {

// Port 1 on loopback: nothing listens, the fetch fails at once.
inline const std::string kClosedHost = "http://127.0.0.1:1";

struct 程序记录 {
    mutable std::mutex 锁;
    std::vector<int> 结束码;
    std::vector<std::string> 打开;
    bool 可打开 = true;

    std::vector<int> 结束() const {
        std::lock_guard 守(锁);
        return 结束码;
    }
    std::vector<std::string> 打开的() const {
        std::lock_guard 守(锁);
        return 打开;
    }
};

class 主窗口夹具 : public ::testing::Test {
  protected:
    void SetUp() override {
        状态.置运行目录(run.path());
        状态.端点.update_host = kClosedHost;
    }
    void TearDown() override {
        if (窗口) 窗口->停止工作线程();
        窗口.reset();
    }

    // The wiring a program gives, with the desktop and the end recorded.
    主窗口接线 接线() {
        主窗口接线 w;
        w.结束程序 = [this](int code) {
            std::lock_guard 守(记录.锁);
            记录.结束码.push_back(code);
        };
        w.外部打开 = [this](const std::string& what) {
            std::lock_guard 守(记录.锁);
            记录.打开.push_back(what);
            return 记录.可打开;
        };
        return w;
    }

    启动窗口& 打开窗口() {
        窗口 = std::make_unique<启动窗口>(状态, 接线());
        窗口->show();
        return *窗口;
    }

    设置 配置() const { return 设置(状态.配置文件); }

    // An installed version: its folder with a descriptor named after it.
    void 安装版本(const std::string& 名字) const {
        run.write(".minecraft/versions/" + 名字 + "/" + 名字 + ".json", "{}");
    }
    void 安装旧版() const { run.write(".minecraft/bin/minecraft.jar", "jar"); }

    template <class T>
    T* 找(const char* 名字) const {
        return 窗口->findChild<T*>(QString::fromUtf8(名字));
    }
    std::string 文字(const char* 名字) const {
        if (auto* l = 找<QLabel>(名字)) return l->text().toStdString();
        if (auto* b = 找<QPushButton>(名字)) return b->text().toStdString();
        return "<" + std::string(名字) + " missing>";
    }
    // Waits until the update check has written its label.
    bool 等更新标签() const {
        return 等待直到([this] { return 文字("更新EX") != "点击检查更新"; }, 15000);
    }

    orv::test::TempFolder run;
    共享状态 状态;
    程序记录 记录;
    std::unique_ptr<启动窗口> 窗口;
};

}  // namespace orv::ui::test
