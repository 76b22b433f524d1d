// The main window's account corner: a free strip under the title buttons, so no control of the
// window moves.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPushButton>

#include "accounts/account_list.h"
#include "startup/settings.h"
#include "startup/shared_state.h"
#include "ui/account_head.h"
#include "ui/account_window.h"
#include "ui/main_window.h"
#include "ui/skin/fonts.h"

namespace orv::ui {

void 启动窗口::建立账户角() {
    setAcceptDrops(true);
    账户角_ = new QPushButton(this);
    账户角_->setObjectName(QStringLiteral("账户角"));
    账户角_->setGeometry(510, 28, 200, 40);
    账户角_->setFont(界面字体(14));
    账户角_->setIconSize({28, 28});
    账户角_->setFocusPolicy(Qt::NoFocus);
    账户角_->setCursor(Qt::PointingHandCursor);
    账户角_->setToolTip(QStringLiteral("账户"));
    connect(账户角_, &QPushButton::clicked, this, [this] { 打开账户窗口(); });
    刷新账户角();
}

void 启动窗口::刷新账户角() {
    const accounts::账户总表 表 =
        accounts::列出账户(accounts::账户列表路径(状态_.运行目录), 设置(状态_.配置文件));
    for (const accounts::账户& a : 表.账户表)
        if (a.标识 == 表.当前) {
            const QString 名 = QString::fromStdString(a.名称);
            账户角_->setIcon(离线头像(名, 28));
            账户角_->setProperty("账户", QString::fromStdString(a.标识));
            // The skin's face replaces the drawn head when it arrives for the same account.
            账户角头像线程_ =
                取皮肤头像(this, {a}, 28, [this](const std::string& 标识, const QPixmap& 头) {
                    if (账户角_->property("账户").toString().toStdString() == 标识)
                        账户角_->setIcon(头);
                });
            账户角_->setText(
                名 + QStringLiteral("\n") +
                QString::fromUtf8(accounts::类别说明(a.类别).data(),
                                  static_cast<qsizetype>(accounts::类别说明(a.类别).size())));
            return;
        }
    账户角头像线程_ = {};
    账户角_->setProperty("账户", QString());
    账户角_->setIcon({});
    账户角_->setText(QStringLiteral("未选择账户"));
}

void 启动窗口::打开账户窗口(const std::string& 外置服务器) {
    账户窗口环境 环境(状态_);
    环境.已变化 = [this] { 刷新账户角(); };
    环境.打开网址 = [this](const std::string& 地址) { return 交给桌面(地址); };
    ui::打开账户窗口(this, std::move(环境), 外置服务器);
    刷新账户角();
}

void 启动窗口::dragEnterEvent(QDragEnterEvent* 事件) {
    if (!账户窗口::接受拖放(事件)) 皮肤窗口::dragEnterEvent(事件);
}

void 启动窗口::dropEvent(QDropEvent* 事件) {
    const std::optional<std::string> 地址 = 账户窗口::拖放地址(事件);
    if (!地址) return 皮肤窗口::dropEvent(事件);
    事件->acceptProposedAction();
    // Opened once this drop has ended: the account window is modal.
    QMetaObject::invokeMethod(
        this, [this, 地址] { 打开账户窗口(*地址); }, Qt::QueuedConnection);
}

}  // namespace orv::ui
