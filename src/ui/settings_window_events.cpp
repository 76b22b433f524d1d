// The small events of the settings window: memory mode, Java browse and search, debug mode,
// and the message boxes and pages every handler shows.
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>

#include "download/box.h"
#include "platform/java_program_names.h"
#include "platform/system_info.h"
#include "startup/shared_state.h"
#include "startup/startup_settings.h"
#include "ui/message_box.h"
#include "ui/open_external.h"
#include "ui/settings_window.h"

namespace orv::ui {

信息框参数 设置信息框(std::string 标题, 信息框图标 图标, std::string 文本,
                      std::vector<std::string> 按钮) {
    return download::询问框(std::move(标题), 图标, std::move(文本), std::move(按钮));
}

int 设置窗口::提示(const 信息框参数& 参数) {
    return 显示信息框(this, 参数).按钮;
}

void 设置窗口::打开(const std::string& 地址) {
    if (环境_.打开网址) return 环境_.打开网址(地址);
    if (!外部打开(地址)) 提示(设置信息框("提示 :", 信息框图标::警告, 外部打开失败说明(地址)));
}

// Automatic memory locks the box and fills it by the start-up rule for the Java found.
void 设置窗口::内存方式切换() {
    const bool 自动 = 内存方式->isChecked();
    置只读(编_最大内存, 自动);
    if (!自动) return;
    共享状态& 状态 = 环境_.状态;
    状态.最大内存 = 默认内存(状态.JAVA信息[2], platform::系统_物理内存MB());
    编_最大内存->setText(QString::fromStdString(状态.最大内存));
}

void 设置窗口::浏览() {
    std::string 路径;
    if (环境_.选择JAVA) {
        路径 = 环境_.选择JAVA(this);
    } else {
        const QString 名 = QString::fromUtf8(platform::java_program_names().windowed);
        路径 = QFileDialog::getOpenFileName(this, QStringLiteral("选择java位置"),
                                            QStringLiteral("/"), 名 + " (" + 名 + ")")
                   .toStdString();
    }
    if (!路径.empty()) 编_JAVA路径->setText(QString::fromStdString(路径));
}

// Uses what Java discovery found at start-up; nothing is searched again.
void 设置窗口::自动查找() {
    auto& 信息 = 环境_.状态.JAVA信息;
    if (!信息[0].empty()) {
        编_JAVA路径->setText(
            QString::fromStdString(信息[1] + std::string(platform::java_program_names().windowed)));
        return;
    }
    信息[2] = "x86";
    提示("提示 :", 信息框图标::警告, "没有找到java安装路径，请手动指定", {"确认"});
}

void 设置窗口::调试模式切换() {
    if (!调试模式->isChecked()) return;
    提示("提示 :", 信息框图标::信息, "将使用java.exe启动游戏,并在启动器目录生成日志.", {"确认"});
}

}  // namespace orv::ui
