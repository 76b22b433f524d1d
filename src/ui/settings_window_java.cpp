// The list of installed Java under the Java path box: a button at the box's end drops down
// the game's own runtimes downloaded into the game folder, then every Java found (the player's
// folders, JAVA_HOME, the registered Java, /usr/lib/jvm) and picking one fills the box; the last
// entry adds a folder to the player's Java folders. The search reads folders and release files, so
// it runs on a worker and never holds the window.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "runtime/runtime_store.h"
#include "startup/shared_state.h"
#include "ui/settings_window.h"
#include "ui/ui_thread.h"

namespace orv::ui {
namespace {

constexpr auto 列表样式 = R"(
QMenu { color: #1d2b22; background: #f2f5ef; border: 1px solid #a0b0a6; padding: 2px 0; }
QMenu::item { padding: 4px 14px 4px 8px; background: transparent; }
QMenu::item:selected { background: #3fae6e; color: #ffffff; }
QMenu::item:disabled { color: #8a948e; }
QMenu::separator { height: 1px; background: #c4cec7; margin: 2px 6px; }
)";

// A small downward chevron in the text colour of the boxes.
QIcon 下拉图标() {
    QPixmap 图(32, 32);
    图.fill(Qt::transparent);
    QPainter p(&图);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath 路径;
    路径.moveTo(8, 12);
    路径.lineTo(16, 21);
    路径.lineTo(24, 12);
    p.setPen(QPen(QColor(0x1d, 0x2b, 0x22), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(路径);
    return QIcon(图);
}

// The version, then the program in a column of its own; a '&' would otherwise mark a shortcut.
QString 条目文字(const Java安装& java) {
    QString 文字 = QString::fromStdString(java.版本) + QStringLiteral("\t") +
                   QString::fromStdString(java.程序);
    return 文字.replace(QStringLiteral("&"), QStringLiteral("&&"));
}

// The downloaded runtimes as entries of the list: "已下载 <component> <version>".
std::vector<Java安装> 已下载JAVA(const std::string& 游戏目录) {
    std::vector<Java安装> 结果;
    for (const runtime::已装运行时& r : runtime::列出已装运行时(游戏目录)) {
        结果.push_back({r.目录, r.程序, "已下载 " + r.组件 + " " + r.版本名, r.主版本});
    }
    return 结果;
}

}  // namespace

void 设置窗口::建立JAVA列表() {
    JAVA列表按钮 = 编_JAVA路径->addAction(下拉图标(), QLineEdit::TrailingPosition);
    JAVA列表按钮->setObjectName(QStringLiteral("JAVA列表按钮"));
    JAVA列表按钮->setToolTip(QStringLiteral("选择已安装的Java"));
    JAVA列表 = new QMenu(this);
    JAVA列表->setObjectName(QStringLiteral("JAVA列表"));
    JAVA列表->setStyleSheet(QString::fromUtf8(列表样式));
    connect(JAVA列表按钮, &QAction::triggered, this, [this] { 弹出JAVA列表(); });
    查找JAVA();
}

void 设置窗口::查找JAVA() {
    if (!已找到JAVA_ && 查找线程_.joinable()) {  // one runs: another follows it
        再查找JAVA_ = true;
        return;
    }
    已找到JAVA_.reset();
    decltype(环境_.列出JAVA) 列出 = JAVA_列出;
    if (环境_.列出JAVA) 列出 = 环境_.列出JAVA;
    查找线程_ = std::jthread([this, 列出, 目录 = JAVA_用户目录(配置_.取(文本键::Java目录)),
                              游戏目录 = 环境_.状态.游戏目录] {
        std::vector<Java安装> 结果 = 已下载JAVA(游戏目录);
        try {
            std::vector<Java安装> 找到 = 列出(目录);
            结果.insert(结果.end(), 找到.begin(), 找到.end());
        } catch (const std::exception&) {  // stays on this thread: the list shows none found
        }
        在界面线程执行(this,
                       [this, 结果 = std::move(结果)]() mutable { 收到JAVA(std::move(结果)); });
    });
}

void 设置窗口::收到JAVA(std::vector<Java安装> 结果) {
    if (再查找JAVA_) {
        再查找JAVA_ = false;
        查找线程_.join();
        return 查找JAVA();
    }
    已找到JAVA_ = std::move(结果);
    if (JAVA列表->isVisible()) 填写JAVA列表();
}

// While a search runs the list says so, and fills itself when the search ends.
void 设置窗口::填写JAVA列表() {
    JAVA列表->clear();
    if (!已找到JAVA_ || 已找到JAVA_->empty()) {
        JAVA列表
            ->addAction(已找到JAVA_ ? QStringLiteral("没有找到Java")
                                    : QStringLiteral("正在查找Java…"))
            ->setEnabled(false);
    } else {
        const QString 当前 = 编_JAVA路径->text();
        for (const Java安装& java : *已找到JAVA_) {
            QAction* 项 = JAVA列表->addAction(条目文字(java));
            const QString 程序 = QString::fromStdString(java.程序);
            项->setCheckable(true);
            项->setChecked(程序 == 当前);
            connect(项, &QAction::triggered, this, [this, 程序] { 编_JAVA路径->setText(程序); });
        }
    }
    JAVA列表->addSeparator();
    QAction* 添加 = JAVA列表->addAction(QStringLiteral("添加Java文件夹…"));
    // Queued: adding refills the menu, which deletes the entry whose signal is still running.
    connect(
        添加, &QAction::triggered, this, [this] { 添加JAVA目录(); }, Qt::QueuedConnection);
}

void 设置窗口::弹出JAVA列表() {
    填写JAVA列表();
    JAVA列表->setMinimumWidth(编_JAVA路径->width());
    JAVA列表->popup(编_JAVA路径->mapToGlobal(编_JAVA路径->rect().bottomLeft()));
}

// The folder joins the player's Java folders at once (the launch looks there too); the list
// opens again and shows what the new search finds.
void 设置窗口::添加JAVA目录() {
    const std::string 目录 =
        环境_.选择JAVA目录 ? 环境_.选择JAVA目录(this)
                           : QFileDialog::getExistingDirectory(
                                 this, QStringLiteral("选择Java所在的文件夹"), QDir::homePath())
                                 .toStdString();
    if (目录.empty()) return;
    const std::string 旧值 = 配置_.取(文本键::Java目录);
    const std::string 新值 = JAVA_加入用户目录(旧值, 目录);
    if (新值 != 旧值) 配置_.置(文本键::Java目录, 新值);
    查找JAVA();
    弹出JAVA列表();
}

}  // namespace orv::ui
