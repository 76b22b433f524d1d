#include "ui/installer_window_port.h"

#include "ui/download_window.h"
#include "ui/installer_window.h"
#include "ui/ui_thread.h"

namespace orv::ui {

namespace {

QString 转(std::string_view 文本) {
    return QString::fromUtf8(文本.data(), static_cast<qsizetype>(文本.size()));
}

}  // namespace

整合包窗口界面::整合包窗口界面(整合包窗口& 窗口, download::下载窗口入口& 下载窗口)
    : 窗口_(窗口), 下载窗口_(下载窗口) {}

template <class F>
void 整合包窗口界面::排队(F 动作) {
    在界面线程执行(&窗口_, [this, 动作 = std::move(动作)] {
        // Tested when the call arrives, not when it is queued, so a setter issued just before the
        // stop is dropped too.
        if (!停止_.stop_requested()) 动作();
    });
}

信息框结果 整合包窗口界面::信息框(const 信息框参数& 参数) {
    // Nobody answers after the stop: the worker takes the last button, as a closed box.
    const 信息框结果 落空{static_cast<int>(参数.按钮.size()), false};
    return 在界面线程等待<信息框结果>(
        &窗口_, [this, 参数, 落空] { return 停止_.stop_requested() ? 落空 : 窗口_.信息框(参数); },
        停止_.get_token(), 落空);
}

bool 整合包窗口界面::打开下载窗口(download::下载请求& 请求, std::stop_token 停止) {
    // Over the installer window: a window owned by the main window would raise it over this one.
    return 打开下载窗口于(下载窗口_, &窗口_, 请求, std::move(停止));
}

void 整合包窗口界面::置下载标题(std::string_view 标题) {
    // The text is copied into a QString first: the caller's view may no longer be valid when the
    // UI thread gets here.
    排队([this, t = 转(标题)] { 窗口_.置下载标题(t); });
}

void 整合包窗口界面::置下载可用(bool 可用) {
    排队([this, 可用] { 窗口_.置下载可用(可用); });
}

void 整合包窗口界面::置更新标题(std::string_view 标题) {
    排队([this, t = 转(标题)] { 窗口_.置更新标题(t); });
}

void 整合包窗口界面::置更新可用(bool 可用) {
    排队([this, 可用] { 窗口_.置更新可用(可用); });
}

void 整合包窗口界面::置目录获取中(bool 获取中) {
    排队([this, 获取中] { 窗口_.置目录获取中(获取中); });
}

void 整合包窗口界面::显示目录(const installer::版本条目表& 表) {
    排队([this, 表] { 窗口_.显示目录(表); });
}

void 整合包窗口界面::目录获取失败(std::string_view 原因) {
    排队([this, t = 转(原因)] { 窗口_.显示目录失败(t); });
}

void 整合包窗口界面::置已安装版本(const std::vector<std::string>& 版本) {
    排队([this, 版本] { 窗口_.置已安装版本(版本); });
}

}  // namespace orv::ui
