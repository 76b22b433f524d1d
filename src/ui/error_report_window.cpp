/*
 * Shows a crash report in a modal window and acts on its two buttons. 运行错误报告窗口 reads the report,
 * builds the window and blocks in exec until it closes. After construction the controls hold the
 * window's only copy of the report, so 导出 goes through 内容() to pick up the user's edits. Exporting
 * leaves the window open, while 重启 closes it with its own result code.
 */
#include "ui/error_report_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "startup/crash_stack.h"
#include "ui/message_box.h"

namespace orv::ui {

namespace {

// The button row starts at 450 - 12 - 30 = 408, which is 8 below the last edit box (338 + 62 =
// 400).
constexpr int 宽 = 720, 高 = 450, 边距 = 20, 按钮高 = 30, 按钮行 = 高 - 12 - 按钮高;

窗口外观 外观() {
    窗口外观 a;
    a.标题 = QString::fromUtf8(错误报告_标题.data(), static_cast<int>(错误报告_标题.size()));
    a.客户区 = QSize(宽, 高);
    a.可拖动 = false;
    a.关闭按钮名 = QStringLiteral("按钮_关闭");
    // The button spans x = 680 to 719, leaving one pixel free at the right edge.
    a.关闭按钮位置 = QRect(宽 - 40, 0, 39, 20);
    return a;
}

QString 文(std::string_view s) {
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// A label shows a line break as "\n" only.
QString 显示文本(std::string_view s) {
    return 文(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

错误报告窗口::错误报告窗口(const 错误报告内容& 内容, std::string 运行目录, support::Endpoints 端点,
                           重启动作 重启方式, QWidget* 父)
    : 皮肤窗口(外观(), 父),
      运行目录_(std::move(运行目录)),
      端点_(std::move(端点)),
      重启_(std::move(重启方式)) {
    ORV_例程("错误报告窗口", "_错误报告窗口_创建完毕");
    setModal(true);
    setStyleSheet(QStringLiteral(
        "QLabel { color: #f2f5ef; }"
        "QPlainTextEdit { color: #f2f5ef; background: rgba(12, 22, 18, 215); font-size: 12px;"
        " border: 1px solid rgba(255, 255, 255, 70); }"
        "QPushButton#按钮EX1, QPushButton#按钮EX2 { color: #1d2b22; background: #f2f5ef;"
        " border: 1px solid #a0b0a6; border-radius: 3px; padding: 0 10px; }"
        "QPushButton#按钮EX1:hover, QPushButton#按钮EX2:hover { background: #ffffff; }"));
    auto* 标题 = new QLabel(文(错误报告_标题), this);
    标题->setObjectName(QStringLiteral("标题"));
    标题->setGeometry(边距, 2, 400, 24);

    auto* 说明 = new QLabel(显示文本(错误报告_说明), this);
    说明->setObjectName(QStringLiteral("标签EX1"));
    说明->setGeometry(边距, 30, 宽 - 2 * 边距, 40);

    // Each box is a child of the window, which deletes it; the member pointers to the boxes own
    // nothing. The boxes stay writable, since whatever they hold is what gets exported.
    auto 编辑框 = [this](const char* 名字, const std::string& 文本, QRect 位置) {
        auto* 框 = new QPlainTextEdit(QString::fromStdString(文本), this);
        框->setObjectName(QString::fromUtf8(名字));
        框->setGeometry(位置);
        框->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // long lines wrap instead
        return 框;
    };
    日志_ = 编辑框("编辑框EX1", 内容.日志, QRect(边距, 74, 宽 - 2 * 边距, 170));
    版本_ = new QLabel(QString::fromStdString(内容.版本), this);
    版本_->setObjectName(QStringLiteral("标签EX2"));
    版本_->setGeometry(边距, 248, 宽 - 2 * 边距, 22);
    系统_ = 编辑框("编辑框EX3", 内容.系统描述, QRect(边距, 272, 宽 - 2 * 边距, 60));
    设置_ = 编辑框("编辑框EX4", 内容.设置, QRect(边距, 338, 宽 - 2 * 边距, 62));

    auto* 导出按钮 = new QPushButton(文(错误报告_导出按钮), this);
    导出按钮->setObjectName(QStringLiteral("按钮EX2"));
    导出按钮->setGeometry(边距, 按钮行, 200, 按钮高);
    connect(导出按钮, &QPushButton::clicked, this, [this] { 导出(); });
    auto* 重启按钮 = new QPushButton(文(错误报告_重启按钮), this);
    重启按钮->setObjectName(QStringLiteral("按钮EX1"));
    重启按钮->setGeometry(宽 - 边距 - 120, 按钮行, 120, 按钮高);
    connect(重启按钮, &QPushButton::clicked, this, [this] { 重启(); });
    // Puts the focus on the window itself rather than on one of the boxes or buttons made above.
    setFocus();
}

// toPlainText separates lines with "\n" only, so a log that came with CR LF breaks is returned
// without the CR. The version comes from a label and can't be edited.
错误报告内容 错误报告窗口::内容() const {
    return {日志_->toPlainText().toStdString(), 版本_->text().toStdString(),
            系统_->toPlainText().toStdString(), 设置_->toPlainText().toStdString()};
}

void 错误报告窗口::导出() {
    ORV_例程("错误报告窗口", "按钮EX2_被单击");
    // The contents are read at each click, so the user can edit and export again. The message for
    // either outcome comes in r.提示; 已写入 only chooses the icon.
    导出结果 r = 错误报告_导出(运行目录_, 内容(), 端点_);
    显示信息框(this, {.标题 = std::string(错误报告_提示标题),
                      .图标 = r.已写入 ? 信息框图标::信息 : 信息框图标::警告,
                      .文本 = r.提示,
                      .按钮 = {"确定"},
                      .复选框 = {}});
}

void 错误报告窗口::重启() {
    ORV_例程("错误报告窗口", "按钮EX1_被单击");
    // Calling an empty std::function would throw, so a window given no restart action just closes.
    if (重启_) 重启_();
    效果关闭(重新启动);
}

// Needs a QApplication to exist already, because it creates widgets.
int 运行错误报告窗口(const std::string& 运行目录, const std::string& 配置文件,
                     const std::string& 版本, const support::Endpoints& 端点) {
    ORV_例程("错误报告窗口", "运行");
    错误报告窗口 窗口(错误报告_读取(运行目录, 配置文件, 版本), 运行目录, 端点);
    窗口.exec();
    return 0;
}

}  // namespace orv::ui
