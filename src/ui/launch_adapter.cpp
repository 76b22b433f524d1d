#include "ui/launch_adapter.h"

#include "ui/main_window.h"
#include "ui/ui_thread.h"

namespace orv::ui {

主窗口启动界面::主窗口启动界面(启动窗口& 窗口, download::下载窗口入口& 下载窗口)
    : 窗口_(窗口), 下载窗口_(下载窗口) {}

信息框结果 主窗口启动界面::信息框(const 信息框参数& 参数) {
    // Nobody answers after a stop: the launch takes the last button ("否"), as a closed box.
    信息框结果 落空{static_cast<int>(参数.按钮.size()), false};
    return 在界面线程等待<信息框结果>(
        &窗口_, [this, 参数] { return 窗口_.信息框(参数); }, 停止_.get_token(), 落空);
}

void 主窗口启动界面::置进度(std::string_view 文本) {
    // The text is copied before posting, as the view may not outlive this call. Unlike the waiting
    // calls, the setters do not consult the stop token.
    在界面线程执行(&窗口_,
                   [this, t = QString::fromUtf8(文本.data(), static_cast<int>(文本.size()))] {
                       窗口_.置进度(t);
                   });
}

void 主窗口启动界面::显示进度(bool 显示) {
    在界面线程执行(&窗口_, [this, 显示] { 窗口_.显示进度(显示); });
}

void 主窗口启动界面::置启动按钮(std::string_view 标题, bool 可用) {
    在界面线程执行(&窗口_, [this, t = QString::fromUtf8(标题.data(), static_cast<int>(标题.size())),
                            可用] { 窗口_.置启动按钮(t, 可用); });
}

// A box that closes by itself, queued like the setters: the launch does not wait for it.
void 主窗口启动界面::提示(std::string_view 文本) {
    信息框参数 p;
    p.标题 = "提示 :";
    p.图标 = 信息框图标::信息;
    p.文本 = std::string(文本);
    p.按钮 = {"确定"};
    p.倒计时秒 = 5;
    在界面线程执行(&窗口_, [this, p] { 窗口_.信息框(p); });
}

void 主窗口启动界面::进入托盘() {
    在界面线程执行(&窗口_, [this] { 窗口_.进入托盘(); });
}

void 主窗口启动界面::离开托盘() {
    在界面线程执行(&窗口_, [this] { 窗口_.离开托盘(); });
}

void 主窗口启动界面::显示主窗口() {
    在界面线程执行(&窗口_, [this] { 窗口_.显示主窗口(); });
}

void 主窗口启动界面::打开文件(const std::string& 路径) {
    在界面线程执行(&窗口_, [this, 路径] { 窗口_.打开文件(路径); });
}

void 主窗口启动界面::打开设置窗口() {
    // The bool only gives the wait something to return; its value is dropped, so an answered and
    // an abandoned wait look the same to the launch.
    在界面线程等待<bool>(
        &窗口_,
        [this] {
            窗口_.打开设置窗口();
            return true;
        },
        停止_.get_token(), false);
}

void 主窗口启动界面::刷新版本列表() {
    在界面线程执行(&窗口_, [this] { 窗口_.刷新版本列表(); });
}

bool 主窗口启动界面::打开下载窗口(download::下载请求& 请求, std::stop_token 停止) {
    return 下载窗口_.打开下载窗口(请求, std::move(停止));
}

}  // namespace orv::ui
