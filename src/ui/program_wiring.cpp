#include "ui/program_wiring.h"

#include "installer/install_actions.h"
#include "orv_version.h"
#include "ui/download_window.h"
#include "ui/error_report_window.h"
#include "ui/installer_window.h"
#include "ui/settings_window.h"

namespace orv::ui {

void 共用下载窗口入口::刷新选项(const 共享状态& 状态) {
    std::lock_guard 守(锁_);
    选项_ = download::下载选项_取自(状态);
}

void 共用下载窗口入口::置主人(QWidget* 主人) {
    std::lock_guard 守(锁_);
    主人_ = 主人;
}

bool 共用下载窗口入口::打开下载窗口于(QWidget* 主人, download::下载请求& 请求,
                                      std::stop_token 停止) {
    std::optional<Qt下载窗口入口> 入口;
    {
        std::lock_guard 守(锁_);
        if (!选项_) return false;  // start-up has not read the settings yet: nothing to run
        入口.emplace(主人_.data(), *选项_);
    }
    return 入口->打开下载窗口于(主人, 请求, std::move(停止));
}

程序接线::程序接线(共享状态& 状态) : 状态_(状态) {}

程序接线::~程序接线() {
    停止();
}

void 程序接线::停止() {
    // Null when start-up never launched the thread. The destructor calls this again after the end
    // routine.
    if (服务器任务_) 服务器任务_->停止();
}

启动依赖 程序接线::依赖(std::string 运行目录) {
    启动依赖 依赖;
    依赖.运行目录 = std::move(运行目录);
    依赖.错误报告 = [this, 目录 = 依赖.运行目录] {
        return 运行错误报告窗口(目录, 状态_.配置文件, 启动器版本文本, 状态_.端点);
    };
    依赖.启动服务器状态线程 = [this] { 启动服务器状态线程(); };
    依赖.接线.下载窗口 = &下载_;
    依赖.接线.打开设置窗口 = [this](QWidget* 主人) { return 打开设置(主人); };
    依赖.接线.打开安装窗口 = [this](QWidget* 主人) { 打开安装(主人); };
    return 依赖;
}

void 程序接线::主窗口已建(启动窗口* 主窗口) {
    主窗口_ = 主窗口;
    下载_.刷新选项(状态_);
    下载_.置主人(主窗口);
    服务器框_.置主窗口(主窗口);
}

bool 程序接线::打开设置(QWidget* 主人) {
    下载_.刷新选项(状态_);  // start-up may open the window before the main window exists
    设置窗口环境 环境(状态_);
    环境.下载窗口 = &下载_;
    if (主窗口_) {
        环境.选中版本 = 主窗口_->选中版本();
        QPointer<启动窗口> 主 = 主窗口_;
        环境.置调试标签 = [主](bool 显示) {
            if (主) 主->置调试标签(显示);
        };
        环境.版本已改名 = [主](int, const std::string&) {
            if (主) 主->刷新版本列表();
        };
        环境.版本已删除 = [主](int) {
            if (主) 主->刷新版本列表();
        };
    }
    return 打开设置窗口(主人, 环境) != 设置窗口_结束程序;
}

void 程序接线::打开安装(QWidget* 主人) {
    QPointer<启动窗口> 主 = 主窗口_;
    打开整合包窗口(主人, 整合包窗口接线{installer::安装环境_取自(状态_), 下载_,
                                        [主](const std::vector<std::string>&) {
                                            if (主) 主->刷新版本列表();
                                        }});
}

// Name and address are shared texts (locked): the settings window reads them for auto-join.
void 程序接线::启动服务器状态线程() {
    server::服务器状态参数 参数;
    参数.统一登录地址 = 状态_.统一登录地址;
    参数.配置 = 设置(状态_.配置文件);
    // The task keeps using 服务器框_ and this object, so it has to be stopped before either goes.
    服务器任务_ = std::make_unique<server::服务器状态任务>(
        std::move(参数), 服务器框_, [this](const auth::统一登录元数据& 元数据) {
            状态_.服务器名称.置(元数据.服务器名称);
            状态_.服务器地址.置(元数据.服务器地址);
        });
}

}  // namespace orv::ui
