// What the installer's workers show and ask of their window: the catalogue fetch, the install
// and the asset update ("更新"). The Qt installer window and the terminal implement it, tests
// record it. Thread rule (as for every port): any call may come from a worker; an adapter may
// queue the setters to its UI thread, while a question (信息框) and the download window
// (打开下载窗口) block the worker until they are answered or over. After the controller's stop
// request no call arrives any more.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "download/asset_download.h"
#include "download/box.h"
#include "installer/catalogue.h"

namespace orv::installer {

// The install button's caption while nothing runs; any other caption means busy.
inline constexpr std::string_view 空闲标题 = "下载选中版本";

// 打开下载窗口 runs the download window, modal and owned by the installer window, except the
// vanilla core (下载原版), which has no owner.
struct 安装界面 : download::资源下载界面 {
    virtual void 置下载标题(std::string_view 标题) = 0;  // `下载EX`'s caption
    virtual void 置下载可用(bool 可用) = 0;
    virtual void 置更新标题(std::string_view 标题) = 0;  // `更新`'s caption
    virtual void 置更新可用(bool 可用) = 0;
    // A catalogue fetch begins (true: the list, the radio buttons and `更新` disabled, `xx`
    // shown) or ends (false: all enabled again, `xx` hidden, the window redrawn).
    virtual void 置目录获取中(bool 获取中) = 0;
    // The fetched rows, all at once, in order (the list is filled and redrawn once).
    virtual void 显示目录(const 版本条目表& 表) = 0;
    // The fetch gave no list: 原因 says why in the player's words. A window shows
    // "获取列表失败: " + 原因 with a way to fetch again; by default a message box says it.
    virtual void 目录获取失败(std::string_view 原因) {
        信息框(download::询问框("提示 :", 信息框图标::警告,
                                std::string(列表失败文本) + ": " + std::string(原因), {"确认"}));
    }
    // `加入资源版本`: the installed versions for the main window's list and `资源`, entry 1
    // chosen in both when there is one.
    virtual void 置已安装版本(const std::vector<std::string>& 版本) = 0;
    // One line of an installer step's progress (an installer program's output): the window
    // shows it as the install button's caption, a terminal prints it.
    virtual void 进度行(std::string_view 行) { 置下载标题(行); }
};

}  // namespace orv::installer
