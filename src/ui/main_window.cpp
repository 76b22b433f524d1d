/*
 * Builds the launcher's main window and carries its actions from a press to their result. The
 * constructor creates the controls, then the port and the controller, wires the signals and lets
 * 创建 fill the window from the disk and the settings. Launches and update checks run on their own
 * threads with copied data and hand widget changes back to the UI thread as queued calls. The ways
 * of ending the program meet in 结束, guarded by 结束中_. 停止工作线程 must run before the members go,
 * because the workers hold references into the window.
 */
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QWindow>
#include <random>

#include "launch/launch_controller.h"
#include "launch/launch_snapshot.h"
#include "launch/launch_thread.h"
#include "launch/version_list.h"
#include "orv_version.h"
#include "platform/files.h"
#include "platform/memory_trim.h"
#include "platform/url_reader.h"
#include "startup/background_pictures.h"
#include "startup/settings.h"
#include "startup/shared_state.h"
#include "ui/download_window.h"
#include "ui/launch_adapter.h"
#include "ui/main_window_rules.h"
#include "ui/message_box.h"
#include "ui/open_external.h"
#include "ui/skin/artwork.h"
#include "ui/skin/fonts.h"
#include "ui/ui_thread.h"

namespace orv::ui {

namespace {

// The title buttons run left from the edge of the 720-pixel client area and overlap by one pixel:
// the 换肤 button covers 623 to 652, minimise starts at 651 and ends at 680, close starts at 679.
窗口外观 主窗口外观() {
    窗口外观 外观;
    外观.标题 = QStringLiteral("OrvLauncher - VRN");
    外观.客户区 = QSize(720, 450);
    外观.关闭按钮名 = QStringLiteral("关闭_按钮");
    外观.关闭按钮位置 = QRect(679, 0, 39, 20);
    外观.最小化按钮名 = QStringLiteral("按钮_最小化");
    外观.最小化按钮位置 = QRect(651, 0, 29, 20);
    return 外观;
}

// The # selectors match the object names given through 放置, so a control renamed there silently
// loses its look unless its rule here is renamed too.
constexpr auto 主窗口样式 = R"(
QLabel { color: #f2f5ef; }
QLabel#更新EX, QLabel#感言 { color: #dfe8da; }
QLabel#更新EX:hover, QLabel#感言:hover { color: #ffffff; text-decoration: underline; }
QLabel#版本号 { color: #b8c6b0; }
QLabel#调试标签 { color: #f2c14e; }
QPushButton#按钮_启动 { color: #ffffff; background: rgba(47, 143, 91, 220); border: 1px solid #1d5c3a;
  border-radius: 4px; font-size: 22px; }
QPushButton#按钮_启动:hover { background: rgba(58, 166, 107, 235); }
QPushButton#按钮_启动:disabled { background: rgba(60, 80, 68, 220); color: #c9d3c4; }
QPushButton#下载游戏, QPushButton#按钮_设置, QPushButton#按钮EX1 { color: #1d2b22;
  background: rgba(242, 245, 239, 225); border: 1px solid #a0b0a6; border-radius: 3px; font-size: 15px; }
QPushButton#下载游戏:hover, QPushButton#按钮_设置:hover, QPushButton#按钮EX1:hover { background: #ffffff; }
QPushButton#下载游戏:disabled, QPushButton#按钮_设置:disabled, QPushButton#按钮EX1:disabled {
  color: #8a968e; background: rgba(242, 245, 239, 150); }
QPushButton#按钮_换肤 { color: #f2f5ef; background: rgba(0, 0, 0, 60); border: none; font-size: 13px; }
QPushButton#按钮_换肤:hover { background: rgba(255, 255, 255, 60); }
QComboBox#游戏版本 { color: #1d2b22; background: rgba(242, 245, 239, 235); border: 1px solid #a0b0a6;
  border-radius: 3px; padding-left: 6px; font-size: 14px; }
QGroupBox#服务器分组框 { color: #f2f5ef; background: rgba(0, 0, 0, 90); border: 1px solid rgba(255, 255, 255, 80);
  border-radius: 4px; margin-top: 8px; }
QPushButton#账户角 { color: #f2f5ef; background: rgba(0, 0, 0, 70); border: none; border-radius: 3px;
  font-size: 14px; text-align: left; padding-left: 6px; }
QPushButton#账户角:hover { background: rgba(0, 0, 0, 110); }
QGroupBox#服务器分组框::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }
)";

// The object name set here serves both the style sheet and the findChild lookups of 连接事件. The
// position is relative to the parent the control was created with.
template <class 控件>
控件* 放置(控件* 件, const char* 名字, QRect 位置) {
    件->setObjectName(QString::fromUtf8(名字));
    件->setGeometry(位置);
    return 件;
}

QLabel* 标签(QWidget* 父, const char* 名字, QRect 位置, const char* 文字 = "") {
    auto* 件 = 放置(new QLabel(QString::fromUtf8(文字), 父), 名字, 位置);
    件->setFont(界面字体(13));
    return 件;
}

QPushButton* 按钮(QWidget* 父, const char* 名字, QRect 位置, const char* 文字) {
    auto* 件 = 放置(new QPushButton(QString::fromUtf8(文字), 父), 名字, 位置);
    // A press leaves the keyboard focus where it was, and Tab skips these buttons.
    件->setFocusPolicy(Qt::NoFocus);
    return 件;
}

信息框参数 提示(std::string 文本, 信息框图标 图标 = 信息框图标::警告) {
    信息框参数 参数;
    参数.标题 = "提示 :";
    参数.图标 = 图标;
    参数.文本 = std::move(文本);
    参数.按钮 = {"确认"};
    return 参数;
}

// A fetch of newver.ini ends within this long, so that quitting never waits on a slow host.
platform::UrlReadOptions 更新读取选项() {
    platform::UrlReadOptions 选项;
    选项.policy.connect_timeout = std::chrono::milliseconds(5000);
    选项.policy.total_timeout = std::chrono::milliseconds(10000);
    选项.max_bytes = 4096;
    return 选项;
}

}  // namespace

启动窗口::启动窗口(共享状态& 状态, 主窗口接线 接线, QWidget* 父)
    : 皮肤窗口(主窗口外观(), 父), 状态_(状态), 接线_(std::move(接线)) {
    setObjectName(QStringLiteral("启动窗口"));
    // A normal top-level window of its own (minimisable, in the task bar), not a dialog.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setStyleSheet(QString::fromUtf8(主窗口样式));
    建立控件();
    // A wired-in download window stays the program's; without one the window makes its own and
    // keeps it in 自带下载_, as the port below holds just a reference to it.
    download::下载窗口入口* 下载 = 接线_.下载窗口;
    if (!下载) {
        自带下载_ = std::make_unique<Qt下载窗口入口>(this, download::下载选项_取自(状态_));
        下载 = 自带下载_.get();
    }
    // The port comes before the controller, which is built on a reference to it.
    界面_ = std::make_unique<主窗口启动界面>(*this, *下载);
    控制器_ = std::make_unique<launch::启动控制器>(*界面_);
    连接事件();
    // Last, because it needs the controls and starts the first update thread, which may queue
    // calls to this window at once.
    创建();
}

启动窗口::~启动窗口() {
    // Joined here while every member is still alive; left to the members' own destruction, a
    // worker could still reach a port or label already gone.
    停止工作线程();
    if (托盘_) 托盘_->hide();
}

void 启动窗口::建立控件() {
    auto* 换肤 = 按钮(this, "按钮_换肤", {623, 0, 29, 20}, "◐");
    换肤->setToolTip(QStringLiteral("换肤"));

    服务器分组框_ = 放置(new QGroupBox(QStringLiteral("服务器状态"), this), "服务器分组框",
                         {40, 278, 320, 143});
    服务器分组框_->setFont(界面字体(13));
    放置(new QLabel(服务器分组框_), "服务器图标", {10, 38, 65, 65})->setScaledContents(true);
    标签(服务器分组框_, "人数", {89, 16, 150, 25});
    标签(服务器分组框_, "延迟", {179, 16, 119, 25});
    auto* motd = 标签(服务器分组框_, "motd", {87, 42, 222, 86});
    motd->setWordWrap(true);
    motd->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    服务器分组框_->hide();

    启动按钮_ = 按钮(this, "按钮_启动", {397, 287, 180, 88}, "开始游戏");
    游戏版本_ = 放置(new QComboBox(this), "游戏版本", {397, 384, 180, 32});
    游戏版本_->setFont(界面字体(14));
    // The two labels lie on the start button; presses go through to it.
    调试标签_ = 标签(this, "调试标签", {415, 286, 144, 25}, "调试模式");
    启动进度_ = 标签(this, "启动进度", {415, 352, 144, 25}, "正在准备启动");
    for (QLabel* 上层 : {调试标签_, 启动进度_}) {
        上层->setAlignment(Qt::AlignCenter);
        上层->setAttribute(Qt::WA_TransparentForMouseEvents);
        上层->hide();
    }
    // Disabled when nothing is wired in, which is what lets the click handler call 打开安装窗口 without
    // testing it.
    按钮(this, "下载游戏", {584, 287, 100, 40}, "下载游戏")->setEnabled(bool(接线_.打开安装窗口));
    按钮(this, "按钮_设置", {584, 335, 100, 40}, "设置")->setEnabled(bool(接线_.打开设置窗口));
    按钮(this, "按钮EX1", {584, 383, 100, 32}, "打开目录");

    感言_ = 标签(this, "感言", {40, 425, 110, 24}, "关于启动器");
    更新EX_ = 标签(this, "更新EX", {156, 425, 104, 24}, "点击检查更新");
    版本号_ = 标签(this, "版本号", {260, 425, 48, 24}, 启动器版本数字);
    // QLabel has no clicked signal, so presses on these two are caught in eventFilter.
    for (QLabel* 可点 : {感言_, 更新EX_}) {
        可点->setCursor(Qt::PointingHandCursor);
        可点->installEventFilter(this);
    }

    建立账户角();

    托盘菜单_ = new QMenu(this);
    托盘菜单_->setObjectName(QStringLiteral("托盘菜单"));
    托盘菜单_->setFont(界面字体(13));
    托盘菜单_->addAction(QStringLiteral("退出"), this, [this] { 效果关闭并结束(); });
}

void 启动窗口::连接事件() {
    // Finds buttons by object name. A name that no longer matches gives null, and the connection
    // then fails at run time, not at compile time.
    auto 找 = [this](const char* 名字) { return findChild<QPushButton*>(QString::fromUtf8(名字)); };
    connect(找("按钮_换肤"), &QPushButton::clicked, this, [this] { 换肤按下(); });
    connect(启动按钮_, &QPushButton::clicked, this, [this] { 启动按钮按下(); });
    connect(找("下载游戏"), &QPushButton::clicked, this, [this] {
        接线_.打开安装窗口(this);
        platform::trim_working_set();
    });
    connect(找("按钮_设置"), &QPushButton::clicked, this, [this] { 打开设置窗口(); });
    connect(找("按钮EX1"), &QPushButton::clicked, this, [this] { 打开版本目录(); });
    // Second half of 效果关闭并结束: the closing effect ends in finished, and the program ends from here.
    // The flag keeps a finish that is not part of ending from stopping the program.
    connect(this, &QDialog::finished, this, [this] {
        if (结束中_) 结束(0);
    });
}

// The creation sequence.
void 启动窗口::创建() {
    // The list is filled first, since the preselection below picks among its rows.
    刷新版本列表();
    设置 配置(状态_.配置文件);
    调试标签_->setVisible(配置.取(开关键::调试模式));
    std::vector<std::string> 列表;
    for (int i = 0; i < 游戏版本_->count(); ++i)
        列表.push_back(游戏版本_->itemText(i).toStdString());
    // A negative row means no preselection, and the drop-down keeps the entry it already shows.
    if (int 行 = 预选版本(列表, 配置.取(文本键::版本)); 行 >= 0) 游戏版本_->setCurrentIndex(行);
    if (配置.取(开关键::随机背景)) 随机背景();
    platform::trim_working_set();
    启动更新();
}

void 启动窗口::随机背景() {
    const std::string 目录 = 背景目录(状态_.运行目录);
    for (std::string& 名字 : 背景图片_候选(状态_.运行目录)) 背景图片表_.push_back(std::move(名字));
    // Needed before the draw: with an empty list size() - 1 would wrap to the largest size_t. With
    // three names the draw gives 0, 1 or 2.
    if (背景图片表_.empty()) return;
    std::mt19937 随机(std::random_device{}());
    std::uniform_int_distribution<size_t> 抽(0, 背景图片表_.size() - 1);
    auto 字节 = platform::read_file(platform::join_path(目录, 背景图片表_[抽(随机)]));
    QPixmap 图;
    // A file that is no picture after all leaves the design-time background.
    if (字节 && 图.loadFromData(reinterpret_cast<const uchar*>(字节->data()),
                                static_cast<uint>(字节->size())))
        置背景(图);
}

void 启动窗口::刷新版本列表() {
    // The choice is remembered by name because row numbers shift when versions come or go. If the
    // name has vanished, the first entry stays chosen, or none in an empty list.
    const QString 选中 = 游戏版本_->currentText();
    游戏版本_->clear();
    for (const std::string& 名字 : launch::加入版本(状态_.游戏目录))
        游戏版本_->addItem(QString::fromStdString(名字));
    if (int 行 = 游戏版本_->findText(选中); 行 >= 0) 游戏版本_->setCurrentIndex(行);
}

void 启动窗口::置调试标签(bool 显示) {
    调试标签_->setVisible(显示);
}

std::string 启动窗口::选中版本() const {
    return 游戏版本_->currentIndex() < 0 ? std::string() : 游戏版本_->currentText().toStdString();
}

bool 启动窗口::调试模式() const {
    // isHidden asks about the label itself. isVisible would turn false whenever the whole window
    // is hidden in the tray and so misreport the mode.
    return !调试标签_->isHidden();
}

// Each check adds a thread to 更新线程_; a finished one stays there until 停止工作线程 clears the list.
void 启动窗口::启动更新() {
    // What the worker reads is copied here, on the UI thread.
    更新线程_.emplace_back(
        [this, 本地 = 版本号_->text().toStdString(), 端点 = 状态_.端点,
         配置文件 = 状态_.配置文件](std::stop_token 停止) { 更新(停止, 本地, 端点, 配置文件); });
}

void 启动窗口::手动检查更新() {
    // Set before the thread starts, so that the new check sees it when it judges the answer.
    手动检查更新_ = true;
    更新EX_->setText(QStringLiteral("正在检查更新..."));
    启动更新();
}

// `更新`, on a thread of its own.
void 启动窗口::更新(std::stop_token 停止, const std::string& 本地, const support::Endpoints& 端点,
                    const std::string& 配置文件) {
    const std::string 远端 = platform::url_read(端点.update_host + "/newver.ini", 更新读取选项());
    // The stop is looked at once the read has returned; a stopped check leaves the label and the
    // settings alone.
    if (停止.stop_requested()) return;
    设置 配置(配置文件);
    const 更新判定 判定 = 更新_判定(本地, 远端, 配置.取(文本键::更新信息), 手动检查更新_);
    // Queued ahead of the question, so the label already shows the outcome while the box waits for
    // an answer.
    在界面线程执行(this,
                   [this, 标签 = QString::fromStdString(判定.标签)] { 更新EX_->setText(标签); });
    if (判定.提问) {
        信息框参数 问题;
        问题.标题 = "更新 :";
        问题.图标 = 信息框图标::询问;
        问题.文本 = "发现新版本启动器,前往BBS发布帖更新?";
        问题.按钮 = {"是", "否"};
        问题.复选框 = "不再提示";
        // Blocks this thread, not the UI. A stop yields button 2, "否", with the box unticked, so
        // quitting neither stores a choice nor opens the page.
        const int 回答 = 信息框返回值(在界面线程等待<信息框结果>(
            this, [this, 问题] { return 信息框(问题); }, 停止, 信息框结果{2, false}));
        // Answers -1 and -2 store the remote version's form under 更新信息, which the next check
        // passes to 更新_判定; an answer of 1 opens the page instead.
        if (回答 == -1 || 回答 == -2) 配置.置(文本键::更新信息, 更新信息形式(远端));
        if (回答 == 1) {
            在界面线程执行(this, [this, 网址 = 端点.release_thread] {
                交给桌面(网址);
                结束(0);
            });
        }
    }
    platform::trim_working_set();
    手动检查更新_ = false;
}

void 启动窗口::启动按钮按下() {
    // Disabled before anything else, so a second press cannot start another launch. A refused
    // start enables it again; after an accepted one the launch sets it through 置启动按钮.
    启动按钮_->setEnabled(false);
    const std::string 版本 = 选中版本();
    if (!launch::按钮_启动(*界面_, 版本)) {
        启动按钮_->setEnabled(true);
        return;
    }
    // Taken on the UI thread before the worker starts, as it reads the shared state and the debug
    // label.
    auto 快照 = launch::启动快照_取自(状态_, 版本, 调试模式());
    控制器_->开始(std::move(快照), [this](launch::启动结果 结果) {
        // The controller's callback only queues the result, so 应用启动结果 changes 状态_ on the UI
        // thread.
        在界面线程执行(this, [this, 结果 = std::move(结果)] { 启动结束(结果); });
    });
}

void 启动窗口::启动结束(const launch::启动结果& 结果) {
    launch::应用启动结果(状态_, 结果);
}

void 启动窗口::打开版本目录() {
    const std::string 选中 = 游戏版本_->currentText().toStdString();
    // The entry named 旧版名称 has a folder of its own; any other text is taken as a version name
    // under the game folder.
    const std::string 目录 = 选中 == launch::旧版名称 ? launch::旧版目录(状态_.游戏目录) + "/"
                                                      : launch::版本目录(状态_.游戏目录, 选中);
    交给桌面(目录);
}

bool 启动窗口::交给桌面(const std::string& 目标) {
    const bool 已打开 = 接线_.外部打开 ? 接线_.外部打开(目标) : 外部打开(目标);
    if (!已打开) 信息框(提示(外部打开失败说明(目标)));
    return 已打开;
}

// The program ends here; a click that closed everything without a word would read as a crash.
void 启动窗口::换肤按下() {
    信息框参数 问题;
    问题.标题 = "换肤 :";
    问题.图标 = 信息框图标::询问;
    问题.文本 = "换肤需要关闭启动器，下次打开时生效。\n确定要现在关闭启动器吗？";
    问题.按钮 = {"是 ", "否"};
    if (信息框(问题).按钮 != 1) return;
    // Written before the end, so the next start finds it.
    设置(状态_.配置文件).置(开关键::极简模式, true);
    hide();
    结束(0);
}

void 启动窗口::关闭按钮按下() {
    效果关闭并结束();
}

void 启动窗口::效果关闭并结束() {
    // processEvents below can deliver another click or close request; with the flag already set,
    // that nested call returns here instead of ending twice.
    if (结束中_) return;
    结束中_ = true;
    QCoreApplication::processEvents();
    在最前();
    if (托盘_) 托盘_->hide();
    // A window hidden in the tray has nothing to animate, so it falls through to the direct end.
    if (isVisible()) return 效果关闭(0);  // the end follows the effect (finished)
    结束(0);
}

void 启动窗口::closeEvent(QCloseEvent* 事件) {
    // Closed from outside (the window manager): the same end as the close button's.
    if (!结束中_) {
        // Ignored so that the window stays up for its closing effect; a close arriving once 结束中_
        // is set goes to the base class.
        事件->ignore();
        效果关闭并结束();
        return;
    }
    皮肤窗口::closeEvent(事件);
}

void 启动窗口::结束(int 退出码) {
    // Also set for callers that skip the effect, such as 换肤按下, so that a later close event does
    // not begin the closing sequence again.
    结束中_ = true;
    if (接线_.结束程序) return 接线_.结束程序(退出码);
    QCoreApplication::exit(退出码);
}

bool 启动窗口::eventFilter(QObject* 对象, QEvent* 事件) {
    // The type test must come first, as the cast is valid for mouse events only. Returning true
    // consumes the press.
    if (事件->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(事件)->button() == Qt::LeftButton) {
        if (对象 == 更新EX_) {
            手动检查更新();
            return true;
        }
        if (对象 == 感言_) {
            感言();
            return true;
        }
    }
    return 皮肤窗口::eventFilter(对象, 事件);
}

void 启动窗口::在最前() {
    // Through the native window, which changes the hint in place instead of recreating it.
    if (QWindow* 原生 = windowHandle(); 原生 && isVisible()) {
        // Setting and clearing the hint lifts the window once. Before a native window exists, or
        // while hidden, just the two calls below apply.
        原生->setFlag(Qt::WindowStaysOnTopHint, true);
        原生->setFlag(Qt::WindowStaysOnTopHint, false);
    }
    raise();
    activateWindow();
}

void 启动窗口::感言() {
    信息框参数 参数;
    参数.标题 = "关于 :";
    参数.图标 = 信息框图标::信息;
    参数.文本 = std::string("OrvLauncher ") + 启动器版本文本 +
                "\n为 Minecraft Java 版准备的启动器：安装游戏版本，检查并补全游戏文件，"
                "登录账号后启动游戏，游戏结束后报告崩溃。\n"
                "游戏文件都放在启动器所在的运行目录里，整个目录可以直接带走。";
    // A build without a community contact names none rather than a made-up one.
    if (*玩家交流方式) 参数.文本 += std::string("\n玩家交流：") + 玩家交流方式;
    参数.按钮 = {"确定"};
    信息框(参数);
}

void 启动窗口::置进度(const QString& 文本) {
    启动进度_->setText(文本);
}

void 启动窗口::显示进度(bool 显示) {
    启动进度_->setVisible(显示);
}

void 启动窗口::置启动按钮(const QString& 标题, bool 可用) {
    启动按钮_->setText(标题);
    启动按钮_->setEnabled(可用);
}

void 启动窗口::进入托盘() {
    // Taken before the window is hidden or minimised; 回到托盘前位置 uses it once.
    托盘前位置_ = pos();
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        showMinimized();  // no tray on this desktop: the task bar keeps the way back
        return;
    }
    // Made at the first trip to the tray and reused afterwards, so the menu and the double-click
    // are connected once.
    if (!托盘_) {
        托盘_ = new QSystemTrayIcon(应用图标(), this);
        托盘_->setToolTip(QStringLiteral("OrvLauncher"));
        托盘_->setContextMenu(托盘菜单_);
        connect(托盘_, &QSystemTrayIcon::activated, this, [this](auto 原因) {
            if (原因 == QSystemTrayIcon::DoubleClick) 显示主窗口();
        });
    }
    托盘_->show();
    hide();
}

void 启动窗口::离开托盘() {
    if (托盘_) 托盘_->hide();
    // Must be read before showNormal, which makes it true in every case. A window that was already
    // on screen skips the appearing effect.
    const bool 原本可见 = isVisible() && !isMinimized();
    showNormal();
    回到托盘前位置();
    在最前();
    if (原本可见) return;
    播放出现效果();
}

void 启动窗口::显示主窗口() {
    showNormal();
    回到托盘前位置();
    activateWindow();
}

void 启动窗口::回到托盘前位置() {
    if (!托盘前位置_) return;
    move(*托盘前位置_);
    // Forgotten after use, so a later show does not pull back a window the player has since moved.
    托盘前位置_.reset();
}

void 启动窗口::打开文件(const std::string& 路径) {
    交给桌面(路径);
}

void 启动窗口::打开设置窗口() {
    // With nothing wired in the call does nothing; a false answer ends the program.
    if (接线_.打开设置窗口 && !接线_.打开设置窗口(this)) 结束(0);
}

信息框结果 启动窗口::信息框(const 信息框参数& 参数) {
    // While the window is hidden in the tray the box gets no owner and stands on its own.
    return 显示信息框(isVisible() ? this : nullptr, 参数);
}

void 启动窗口::停止工作线程() {
    // First, so that a question the launch thread is waiting on gives up: the UI thread is busy
    // here and could not answer it, and the wait in 停止 would never end.
    if (界面_) 界面_->请求停止();
    if (控制器_) 控制器_->停止();
    // All are asked before the first join, so the waits overlap instead of adding up.
    for (auto& 线程 : 更新线程_) 线程.request_stop();
    更新线程_.clear();  // each joins as it goes
    // Assigning an empty jthread asks the old one to stop and joins it.
    账户角头像线程_ = {};
}

}  // namespace orv::ui
