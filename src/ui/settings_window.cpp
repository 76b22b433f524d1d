// The settings window's creation sequence, its events and the close routine.
#include "ui/settings_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "auth/account_actions.h"
#include "auth/account_worker.h"
#include "launch/version_list.h"
#include "platform/memory_trim.h"
#include "startup/password_file.h"
#include "startup/server_binding.h"
#include "startup/shared_state.h"

namespace orv::ui {
namespace {

// Builds the settings window, fills it from the stored settings, wires its controls to their
// handlers and runs it modally. The constructor creates the controls, loads values from 配置_ with
// some fallbacks from the shared state, connects the signals and last starts the Java list. The
// account area is refreshed through a form that is read from the controls, changed by the account
// routines and written back. After closing, the opener gets a result that depends on the shared
// player name.
窗口外观 外观() {
    窗口外观 a;
    a.标题 = QStringLiteral("OrvLauncher - 设置");
    a.客户区 = QSize(704, 254);
    a.关闭按钮名 = QStringLiteral("按钮_关闭");
    a.关闭按钮位置 = QRect(664, 0, 39, 20);
    return a;
}

QString 文(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// 环境 is kept by reference and must outlive the window. Signals are connected after 创建 because
// filling 游戏版本1 emits currentIndexChanged, which would otherwise run 版本选择变化 on a half-loaded form.
设置窗口::设置窗口(设置窗口环境& 环境, QWidget* 主人)
    : 皮肤窗口(外观(), 主人),
      环境_(环境),
      配置_(环境.状态.配置文件),
      账户_(std::make_unique<auth::账户请求控制器>(auth::账户环境_取自(环境.状态))) {
    setModal(true);
    建立控件();
    创建();
    连接事件();
    建立JAVA列表();
}

设置窗口::~设置窗口() = default;

// Creation, in the design's order; every opening shows the stored settings again.
void 设置窗口::创建() {
    共享状态& 状态 = 环境_.状态;
    for (const std::string& 名 : launch::加入版本(状态.游戏目录)) 游戏版本1->addItem(文(名));
    if (游戏版本1->count() > 0)
        游戏版本1->setCurrentIndex(std::max(0, 游戏版本1->findText(文(环境_.选中版本))));
    if (状态.玩家名字.empty()) 显示首次提示();
    编_密码->setEchoMode(QLineEdit::Password);
    platform::trim_working_set();

    写账户表单(读账户表单());  // the design's layout
    if (配置_.取(开关键::统一登录启用)) {
        选_统一登录->setChecked(true);
        编_服务器ID->setText(文(状态.统一登录ID));
        if (配置_.取(开关键::自动进服)) 自动进服->setChecked(true);
        写账户表单(auth::账户_统一登录切换(读账户表单(), auth::账户状态_取自(状态)).表单);
    }
    if (配置_.取(开关键::随机背景)) {
        随机背景->setChecked(true);
        选择随机背景();
    }
    编_名字->setText(文(配置_.取(文本键::玩家名字)));
    std::string java = 配置_.取(文本键::JAVA路径);
    编_JAVA路径->setText(文(java.empty() ? 状态.JAVA路径 : java));
    if (!配置_.取(开关键::内存设置方式)) {
        内存方式->setChecked(false);
        置只读(编_最大内存, false);
    }
    std::string 内存 = 配置_.取(文本键::最大内存);
    编_最大内存->setText(文(内存.empty() ? 状态.最大内存 : 内存));
    编_设置标题->setText(文(配置_.取(文本键::游戏标题)));
    if (配置_.取(开关键::是否正版登陆)) {
        选_正版登录->setChecked(true);
        布局_.密码只读 = false;
        置只读(编_密码, false);
        // A password saved for another official server is not offered for this one.
        if (!正版登录_服务器不符(配置_, 状态.端点))
            编_密码->setText(文(读取保存的密码(状态.游戏目录, 密码文件口令(配置_))));
    }
    编_后置参数->setText(文(配置_.取(文本键::后置参数)));
    应用目录选择();
    if (配置_.取(开关键::调试模式)) 调试模式->setChecked(true);
}

void 设置窗口::连接事件() {
    connect(保存_, &QPushButton::clicked, this, [this] { 保存(); });
    connect(账户管理, &QPushButton::clicked, this, [this] { 打开账户窗口(); });
    connect(游戏版本1, &QComboBox::currentIndexChanged, this, [this] { 版本选择变化(); });
    connect(重命名_, &QPushButton::clicked, this, [this] { 重命名(); });
    connect(按钮EX4, &QPushButton::clicked, this, [this] { 删除版本(); });
    connect(btn_制作整合包, &QPushButton::clicked, this, [this] { 制作整合包(); });
    connect(随机背景, &QCheckBox::clicked, this, [this] { 背景包(); });
    connect(内存方式, &QCheckBox::clicked, this, [this] { 内存方式切换(); });
    connect(浏览_, &QPushButton::clicked, this, [this] { 浏览(); });
    connect(标题帮助, &QPushButton::clicked, this, [this] {
        提示("设置游戏标题 :", 信息框图标::信息,
             "填写您需要设置的游戏标题\r\n将在启动后自动修改游戏标题。\r\n", {"确认"});
    });
    connect(参数帮助, &QPushButton::clicked, this, [this] {
        提示("后置参数 :", 信息框图标::信息,
             "自动进服参数:\r\n--server 服务器IP或域名 --port 服务器端口\r\n样例:\r\n"
             "--server 127.0.0.1 --port 25565\r\n\r\n全屏启动游戏参数:--fullscreen\r\n"
             "游戏窗口大小设置:--width 宽度 --height 高度\r\n样例:--width 1500 "
             "--height 980\r\n\r\n\r\n",
             {"确认"});
    });
    connect(调试模式, &QCheckBox::clicked, this, [this] { 调试模式切换(); });
    connect(自动查找_, &QPushButton::clicked, this, [this] { 自动查找(); });
    connect(选_统一登录, &QCheckBox::clicked, this, [this] { 统一登录切换(); });
    connect(选_正版登录, &QCheckBox::clicked, this, [this] { 正版登录切换(); });
    connect(按钮EX2, &QPushButton::clicked, this, [this] { 发出账户请求(auth::账户请求::登录); });
    connect(退出账户, &QPushButton::clicked, this, [this] { 发出账户请求(auth::账户请求::退出); });
    connect(按钮EX3, &QPushButton::clicked, this, [this] { 清除账户(true); });
    auto 账户页面 = [this] {
        应用账户结果(auth::账户_打开账户页面(读账户表单(), auth::账户状态_取自(环境_.状态),
                                             环境_.状态.端点));
    };
    connect(注册账号, &QPushButton::clicked, this, 账户页面);
    connect(找回密码, &QPushButton::clicked, this, 账户页面);
}

// One line above the form (the window grows by its height) says what is needed to go on.
void 设置窗口::显示首次提示() {
    constexpr int 行高 = 26;
    setFixedSize(width(), height() + 行高);
    背景()->setGeometry(rect());
    设置框->move(设置框->x(), 设置框->y() + 行高);
    首次提示 = new QLabel(QStringLiteral("请先填写玩家名字，然后保存"), this);
    首次提示->setObjectName(QStringLiteral("首次提示"));
    首次提示->setGeometry(14, 4, 600, 22);
    首次提示->setStyleSheet(QStringLiteral("color: #f2c14e; font-weight: bold;"));
    关闭按钮()->raise();
}

// Without a player name the first run cannot go on: the player is told, and the opener ends
// the program. Otherwise the window fades out and the modal call returns.
void 设置窗口::关闭例程() {
    QApplication::processEvents();
    if (结局() == 设置窗口_结束程序)
        提示("提示 :", 信息框图标::警告,
             "启动器需要玩家名字才能运行，现在将退出。\n下次打开启动器时请先填写玩家名字并保存。");
    效果关闭(结局());
}

// A name typed into the box counts once it has reached the shared state, not before.
int 设置窗口::结局() const {
    return 环境_.状态.玩家名字.empty() ? 设置窗口_结束程序 : 设置窗口_继续;
}

int 打开设置窗口(QWidget* 主人, 设置窗口环境& 环境) {
    设置窗口 窗口(环境, 主人);
    // The value of exec is ignored; 结局 is asked afterwards, so every way of closing gives the same
    // answer.
    窗口.exec();
    return 窗口.结局();
}

}  // namespace orv::ui
