// 错误报告窗口: what the "-error" process shows after a crash. The crash log, the version, the
// machine and the settings (secrets masked) in editable boxes; export them into one file for a
// problem report, restart the launcher, or close. The window cannot be dragged.
#pragma once
#include <functional>
#include <string>

#include "startup/error_report.h"
#include "support/endpoints.h"
#include "ui/skin/skinned_window.h"

class QLabel;
class QPlainTextEdit;

namespace orv::ui {

class 错误报告窗口 : public 皮肤窗口 {
  public:
    enum 结局 { 关闭 = 0, 重新启动 = 1 };
    using 重启动作 = std::function<bool()>;

    错误报告窗口(const 错误报告内容& 内容, std::string 运行目录, support::Endpoints 端点,
                 重启动作 重启方式 = 错误报告_重新启动, QWidget* 父 = nullptr);

    // The four parts as they stand now, after any editing.
    错误报告内容 内容() const;

  private:
    void 导出();
    void 重启();

    std::string 运行目录_;
    support::Endpoints 端点_;
    重启动作 重启_;
    QPlainTextEdit* 日志_ = nullptr;
    QLabel* 版本_ = nullptr;
    QPlainTextEdit* 系统_ = nullptr;
    QPlainTextEdit* 设置_ = nullptr;
};

// The whole "-error" run: reads the run folder, shows the window modally and returns the exit
// code of the process (0, whichever way the window was left).
int 运行错误报告窗口(const std::string& 运行目录, const std::string& 配置文件,
                     const std::string& 版本, const support::Endpoints& 端点);

}  // namespace orv::ui
