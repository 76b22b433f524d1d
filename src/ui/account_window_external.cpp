// The external add page: a skin site's address, the player's name or e-mail and password, and
// the profile to play when the server offers several. The password goes to the server once and
// is kept nowhere.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QStackedWidget>

#include "accounts/account_kinds.h"
#include "accounts/account_list.h"
#include "accounts/external_link.h"
#include "accounts/external_login.h"
#include "accounts/external_server.h"
#include "startup/shared_state.h"
#include "ui/account_head.h"
#include "ui/account_window.h"
#include "ui/account_window_parts.h"
#include "ui/message_box.h"
#include "ui/ui_thread.h"

namespace orv::ui {
namespace {

using namespace orv::accounts;
using namespace 账户窗口部件;

constexpr int 外置页 = 3;
constexpr int 头像边长 = 32;

QLineEdit* 输入框(QWidget* 父, const char* 名字, QRect 位置) {
    auto* e = 放置(new QLineEdit(父), 名字, 位置);
    e->setMaxLength(512);
    return e;
}

// Asked on the window's thread: one button per profile, the last one gives up.
std::optional<size_t> 问档案(QWidget* 窗口, const auth::角色档案表& 档案) {
    信息框参数 参数;
    参数.标题 = "选择角色 :";
    参数.图标 = 信息框图标::询问;
    参数.文本 = "此账户有多个角色，请选择要使用的一个：";
    for (const auth::角色档案& p : 档案) 参数.按钮.push_back(p.名称);
    参数.按钮.push_back("取消");
    const int 按 = 显示信息框(窗口, 参数).按钮;
    if (按 < 1 || static_cast<size_t>(按) > 档案.size()) return std::nullopt;
    return static_cast<size_t>(按 - 1);
}

}  // namespace

void 账户窗口::建立外置页() {
    auto* 页 = new QWidget(页_);
    页->setObjectName(QStringLiteral("外置页"));
    标签(页, "外置说明", {0, 0, 480, 26}, QStringLiteral("登录外置（皮肤站）账户："));
    标签(页, "外置地址标签", {0, 36, 90, 30}, QStringLiteral("服务器地址"));
    外置地址_ = 输入框(页, "外置地址", {96, 36, 340, 30});
    标签(页, "外置用户标签", {0, 76, 90, 30}, QStringLiteral("邮箱或名称"));
    外置用户_ = 输入框(页, "外置用户", {96, 76, 240, 30});
    标签(页, "外置密码标签", {0, 116, 90, 30}, QStringLiteral("密码"));
    外置密码_ = 输入框(页, "外置密码", {96, 116, 240, 30});
    外置密码_->setEchoMode(QLineEdit::Password);
    auto* 登录 = 按钮(页, "外置登录", {96, 160, 110, 34}, "登录");
    auto* 返回 = 按钮(页, "外置返回", {226, 160, 110, 34}, "返回");
    外置状态_ = 标签(页, "外置状态", {0, 210, 480, 50});
    外置状态_->setWordWrap(true);
    页_->addWidget(页);
    connect(登录, &QPushButton::clicked, this, [this] { 开始外置登录(); });
    connect(外置密码_, &QLineEdit::returnPressed, this, [this] { 开始外置登录(); });
    connect(返回, &QPushButton::clicked, this, [this] {
        外置线程_ = {};
        外置密码_->clear();
        页_->setCurrentIndex(0);
    });
}

void 账户窗口::打开外置页(const std::string& 服务器地址) {
    停止微软登录();
    外置线程_ = {};
    外置地址_->setText(文(服务器地址));
    外置密码_->clear();
    外置状态_->clear();
    findChild<QPushButton*>(QStringLiteral("外置登录"))->setEnabled(true);
    页_->setCurrentIndex(外置页);
    (服务器地址.empty() ? 外置地址_ : 外置用户_)->setFocus();
}

void 账户窗口::开始外置登录() {
    auto* 登录 = findChild<QPushButton*>(QStringLiteral("外置登录"));
    if (!登录->isEnabled()) return;  // one attempt at a time
    const std::string 地址 = 外置地址_->text().trimmed().toStdString();
    const std::string 用户 = 外置用户_->text().trimmed().toStdString();
    std::string 密码 = 外置密码_->text().toStdString();
    if (地址.empty() || 用户.empty() || 密码.empty())
        return void(提示("请填写服务器地址、邮箱或名称和密码。"));
    外置密码_->clear();
    登录->setEnabled(false);
    外置状态_->setText(QStringLiteral("正在连接 ") + 文(地址) + QStringLiteral("…"));
    外置线程_ = std::jthread([this, 地址, 用户, 密码 = std::move(密码)](std::stop_token 停止) {
        auth::HTTP限制 限制;
        限制.停止 = 停止;
        外置服务器结果 服务器 = 外置_读取服务器(地址, 限制);
        std::string 错误 = 服务器.错误;
        std::optional<账户> 结果;
        if (服务器.服务器) {
            档案选择 选择 = [this, 停止](const auth::角色档案表& 档案) {
                return 在界面线程等待<std::optional<size_t>>(
                    this, [this, &档案] { return 问档案(this, 档案); }, 停止, std::nullopt);
            };
            外置登录结果 登录 = 外置_登录(*服务器.服务器, 用户, 密码, 选择, 限制);
            错误 = 登录.错误;
            if (登录.账户) 结果 = 账户_取自外置(*登录.账户);
        }
        if (停止.stop_requested()) return;
        在界面线程执行(this, [this, 错误, 结果] { 外置完成(错误, 结果); });
    });
}

void 账户窗口::外置完成(const std::string& 错误, std::optional<账户> 账户) {
    findChild<QPushButton*>(QStringLiteral("外置登录"))->setEnabled(true);
    if (!账户) {
        外置状态_->setText(文(错误));
        if (!错误.empty()) 提示(错误);
        return;
    }
    const 修改结果 r = 添加账户(账户列表路径(环境_.状态.运行目录), *账户);
    if (!r.错误.empty()) return void(提示(r.错误));
    选中(r.标识);
}

void 账户窗口::取账户头像(const std::vector<账户>& 账户表) {
    std::vector<账户> 要取;
    for (const 账户& a : 账户表)
        if (已取头像_.insert(a.标识).second) 要取.push_back(a);
    auto 线程 =
        取皮肤头像(this, std::move(要取), 头像边长,
                   [this](const std::string& 标识, const QPixmap& 头) { 收到头像(标识, 头); });
    if (线程.joinable()) 头像线程_.push_back(std::move(线程));
}

void 账户窗口::收到头像(const std::string& 标识, const QPixmap& 头) {
    头像_[标识] = 头;
    for (int i = 0; i < 列表_->count(); ++i)
        if (列表_->item(i)->data(Qt::UserRole).toString().toStdString() == 标识)
            列表_->item(i)->setIcon(头);
}

std::optional<std::string> 账户窗口::拖放地址(const QDropEvent* 事件) {
    const QMimeData* 数据 = 事件->mimeData();
    if (!数据 || !数据->hasText()) return std::nullopt;
    return 外置_解析拖放链接(数据->text().trimmed().toStdString());
}

bool 账户窗口::接受拖放(QDragEnterEvent* 事件) {
    if (!拖放地址(事件)) return false;
    事件->acceptProposedAction();
    return true;
}

void 账户窗口::dragEnterEvent(QDragEnterEvent* 事件) {
    if (!接受拖放(事件)) 皮肤窗口::dragEnterEvent(事件);
}

void 账户窗口::dropEvent(QDropEvent* 事件) {
    const std::optional<std::string> 地址 = 拖放地址(事件);
    if (!地址) return 皮肤窗口::dropEvent(事件);
    事件->acceptProposedAction();
    打开外置页(*地址);
}

}  // namespace orv::ui
