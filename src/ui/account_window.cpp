#include "ui/account_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include "accounts/account_list.h"
#include "startup/settings.h"
#include "startup/shared_state.h"
#include "ui/account_head.h"
#include "ui/account_window_parts.h"
#include "ui/message_box.h"
#include "ui/skin/artwork.h"
#include "ui/skin/fonts.h"

namespace orv::ui {
namespace {

using namespace orv::accounts;
using namespace 账户窗口部件;

constexpr QSize 客户区(520, 360);
constexpr int 头像边长 = 32;

窗口外观 账户外观() {
    窗口外观 外观;
    外观.标题 = QStringLiteral("OrvLauncher - 账户");
    外观.客户区 = 客户区;
    外观.关闭按钮名 = QStringLiteral("按钮_关闭");
    外观.关闭按钮位置 = QRect(客户区.width() - 40, 0, 39, 20);
    return 外观;
}

constexpr auto 账户窗口样式 = R"(
QLabel { color: #f2f5ef; }
QLabel#账户标题 { font-size: 16px; font-weight: bold; }
QListWidget { color: #1d2b22; background: rgba(242, 245, 239, 225); border: 1px solid #a0b0a6;
  border-radius: 3px; font-size: 14px; }
QListWidget::item { padding: 3px; }
QListWidget::item:selected { background: #4f9a6a; color: #ffffff; }
QPushButton { color: #1d2b22; background: rgba(242, 245, 239, 225); border: 1px solid #a0b0a6;
  border-radius: 3px; font-size: 14px; }
QPushButton:hover { background: #ffffff; }
QPushButton:disabled { color: #8a968e; background: rgba(242, 245, 239, 150); }
QComboBox, QLineEdit { color: #1d2b22; background: #f2f5ef; border: 1px solid #a0b0a6;
  border-radius: 3px; padding-left: 6px; font-size: 14px; }
)";

// What a row reads: the name, the kind, and whether a launch uses it.
QString 行文字(const 账户& a, bool 当前) {
    QString 文字 = 文(a.名称) + QStringLiteral("  [") + 文(类别说明(a.类别)) + QStringLiteral("]");
    if (!a.服务器名称.empty()) 文字 += QStringLiteral(" ") + 文(a.服务器名称);
    if (a.来自设置) 文字 += QStringLiteral("  设置");
    if (当前) 文字 += QStringLiteral("  （当前）");
    return 文字;
}

}  // namespace

账户窗口::账户窗口(账户窗口环境 环境, QWidget* 主人)
    : 皮肤窗口(账户外观(), 主人), 环境_(std::move(环境)) {
    setObjectName(QStringLiteral("账户窗口"));
    setModal(true);
    setAcceptDrops(true);
    置背景(默认背景(客户区));
    setStyleSheet(QString::fromUtf8(账户窗口样式));
    建立控件();
    连接事件();
    刷新();
}

账户窗口::~账户窗口() {
    停止微软登录();
    外置线程_ = {};
}

void 账户窗口::建立控件() {
    标签(this, "账户标题", {20, 14, 300, 28}, QStringLiteral("账户"));
    页_ = 放置(new QStackedWidget(this), "账户页", {20, 48, 480, 300});
    建立列表页();
    建立离线页();
    建立微软页();
    建立外置页();
}

void 账户窗口::建立列表页() {
    auto* 页 = new QWidget(页_);
    页->setObjectName(QStringLiteral("列表页"));
    列表_ = 放置(new QListWidget(页), "账户列表", {0, 0, 360, 260});
    列表_->setIconSize({头像边长, 头像边长});
    类别_ = 放置(new QComboBox(页), "添加类别", {372, 0, 108, 30});
    for (账户类别 k : {账户类别::离线, 账户类别::微软, 账户类别::外置})
        类别_->addItem(文(类别说明(k)), static_cast<int>(k));
    按钮(页, "添加", {372, 38, 108, 34}, "添加");
    按钮(页, "删除", {372, 80, 108, 34}, "删除");
    按钮(页, "设为当前", {372, 122, 108, 34}, "设为当前");
    按钮(页, "刷新", {372, 164, 108, 34}, "刷新");
    状态行_ = 标签(页, "账户状态", {0, 266, 480, 26});
    页_->addWidget(页);
}

void 账户窗口::建立离线页() {
    auto* 页 = new QWidget(页_);
    页->setObjectName(QStringLiteral("离线页"));
    标签(页, "离线说明", {0, 10, 480, 26}, QStringLiteral("离线账户只需一个玩家名："));
    标签(页, "离线名称标签", {0, 50, 70, 30}, QStringLiteral("玩家名"));
    离线名称_ = 放置(new QLineEdit(页), "离线名称", {74, 50, 240, 30});
    离线名称_->setMaxLength(64);
    按钮(页, "离线确定", {74, 100, 110, 34}, "添加");
    按钮(页, "离线返回", {204, 100, 110, 34}, "返回");
    页_->addWidget(页);
}

void 账户窗口::连接事件() {
    auto 按 = [this](const char* 名字, auto 做) {
        connect(findChild<QPushButton*>(QString::fromUtf8(名字)), &QPushButton::clicked, this, 做);
    };
    按("添加", [this] { 添加按下(); });
    按("删除", [this] { 删除按下(); });
    按("设为当前", [this] { 设为当前按下(); });
    按("刷新", [this] { 刷新(); });
    按("离线确定", [this] { 添加离线(); });
    按("离线返回", [this] { 页_->setCurrentIndex(0); });
    connect(离线名称_, &QLineEdit::returnPressed, this, [this] { 添加离线(); });
}

void 账户窗口::刷新() {
    const 设置 配置(环境_.状态.配置文件);
    const 账户总表 表 = 列出账户(账户列表路径(环境_.状态.运行目录), 配置);
    const std::string 原选中 = 选中标识();
    列表_->clear();
    for (const 账户& a : 表.账户表) {
        auto* 行 = new QListWidgetItem(
            头像_.contains(a.标识) ? 头像_.at(a.标识) : 离线头像(文(a.名称), 头像边长),
            行文字(a, a.标识 == 表.当前));
        行->setData(Qt::UserRole, 文(a.标识));
        列表_->addItem(行);
        if (a.标识 == 原选中) 列表_->setCurrentItem(行);
    }
    取账户头像(表.账户表);
    状态行_->setText(表.账户表.empty() ? QStringLiteral("还没有账户，请添加一个。") : 文(表.提示));
}

std::string 账户窗口::选中标识() const {
    QListWidgetItem* 行 = 列表_->currentItem();
    return 行 ? 行->data(Qt::UserRole).toString().toStdString() : std::string();
}

int 账户窗口::提示(const std::string& 文本, bool 询问) {
    信息框参数 参数;
    参数.标题 = "提示 :";
    参数.图标 = 询问 ? 信息框图标::询问 : 信息框图标::警告;
    参数.文本 = 文本;
    参数.按钮 = 询问 ? std::vector<std::string>{"是", "否"} : std::vector<std::string>{"确认"};
    return 显示信息框(this, 参数).按钮;
}

void 账户窗口::添加按下() {
    switch (static_cast<账户类别>(类别_->currentData().toInt())) {
        case 账户类别::离线:
            离线名称_->clear();
            页_->setCurrentIndex(1);
            离线名称_->setFocus();
            break;
        case 账户类别::微软:
            开始微软登录();
            break;
        default:
            打开外置页({});
            break;
    }
}

void 账户窗口::添加离线() {
    账户 a;
    a.类别 = 账户类别::离线;
    a.名称 = 离线名称_->text().trimmed().toStdString();
    const 修改结果 r = 添加账户(账户列表路径(环境_.状态.运行目录), a);
    if (!r.错误.empty()) {
        提示(r.错误);
        离线名称_->setFocus();
        return;
    }
    选中(r.标识);
}

// After an account was added: back to the list with it chosen.
void 账户窗口::选中(const std::string& 标识) {
    页_->setCurrentIndex(0);
    刷新();
    for (int i = 0; i < 列表_->count(); ++i)
        if (列表_->item(i)->data(Qt::UserRole).toString().toStdString() == 标识)
            列表_->setCurrentRow(i);
    if (环境_.已变化) 环境_.已变化();
}

void 账户窗口::关闭按钮按下() {
    停止微软登录();
    外置线程_ = {};
    头像线程_.clear();
    效果关闭();
}

void 账户窗口::删除按下() {
    QListWidgetItem* 行 = 列表_->currentItem();
    if (!行) return void(提示("请先在列表中选择一个账户。"));
    const std::string 标识 = 选中标识();
    if (!标识.starts_with(设置账户前缀) &&
        提示("确定删除账户 " + 行->text().toStdString() + " 吗？", true) != 1)
        return;
    const 修改结果 r = 删除账户(账户列表路径(环境_.状态.运行目录), 标识);
    if (!r.错误.empty()) return void(提示(r.错误));
    刷新();
    if (环境_.已变化) 环境_.已变化();
}

void 账户窗口::设为当前按下() {
    const std::string 标识 = 选中标识();
    if (标识.empty()) return void(提示("请先在列表中选择一个账户。"));
    const 设置 配置(环境_.状态.配置文件);
    const std::string 文件 = 账户列表路径(环境_.状态.运行目录);
    const 修改结果 r = 选定账户(文件, 配置, 标识);
    if (!r.错误.empty()) return void(提示(r.错误));
    // A stored offline account went into the settings keys: the running program follows them.
    共享状态& 状态 = 环境_.状态;
    状态.玩家名字 = 配置.取(文本键::玩家名字);
    状态.是否正版登陆 = 配置.取(开关键::是否正版登陆);
    状态.统一登录启用 = 配置.取(开关键::统一登录启用);
    刷新();
    if (环境_.已变化) 环境_.已变化();
}

void 打开账户窗口(QWidget* 主人, 账户窗口环境 环境, const std::string& 外置服务器) {
    账户窗口 窗口(std::move(环境), 主人);
    if (!外置服务器.empty()) 窗口.打开外置页(外置服务器);
    窗口.exec();
}

}  // namespace orv::ui
