// The account area: the form handed to the account routines, their results put back into the
// controls and the shared state, and the log-in and log-out requests on the worker.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "auth/account_actions.h"
#include "auth/account_worker.h"
#include "startup/settings.h"
#include "startup/shared_state.h"
#include "ui/account_window.h"
#include "ui/settings_window.h"
#include "ui/ui_thread.h"

namespace orv::ui {
namespace {

// Moves account data between the controls, the account routines and the shared state. Each action
// reads a form and a state, passes them to a routine and applies the result in one place, 应用账户结果.
// Log-in and log-out take the same path, but their result arrives later from a worker, with the
// account controls disabled in the meantime.
QString 文(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

auth::账户表单 设置窗口::读账户表单() const {
    auth::账户表单 表单;
    表单.名字 = 编_名字->text().toStdString();
    表单.密码 = 编_密码->text().toStdString();
    表单.服务器ID = 编_服务器ID->text().toStdString();
    表单.正版登录 = 选_正版登录->isChecked();
    表单.统一登录 = 选_统一登录->isChecked();
    // The layout comes from the stored copy, not from the widgets, so the routines receive what
    // 写账户表单 last applied.
    表单.布局 = 布局_;
    return 表单;
}

void 设置窗口::写账户表单(const auth::账户表单& 表单) {
    // Stores the layout before applying it, so the next 读账户表单 hands the same one back.
    const auth::账户布局& 布局 = 布局_ = 表单.布局;
    编_名字->setText(文(表单.名字));
    编_密码->setText(文(表单.密码));
    编_服务器ID->setText(文(表单.服务器ID));
    选_正版登录->setChecked(表单.正版登录);
    选_统一登录->setChecked(表单.统一登录);
    标签EX1->setText(文(布局.名字标签));
    标签EX2->setText(文(布局.密码标签));
    标签EX2->setVisible(布局.密码标签可视);
    置只读(编_名字, 布局.名字只读);
    置只读(编_密码, 布局.密码只读);
    编_密码->setVisible(布局.密码可视);
    置只读(编_服务器ID, 布局.服务器ID只读);
    选_正版登录->setVisible(布局.正版登录可视);
    注册账号->setVisible(布局.账户页面可视);
    找回密码->setVisible(布局.账户页面可视);
    自动进服->setVisible(布局.自动进服可视);
    退出账户->setVisible(布局.退出账户可视);
    保存_->setText(文(布局.保存文本).replace('&', QStringLiteral("&&")));  // "&" is no mnemonic
}

void 设置窗口::应用账户结果(const auth::账户结果& 结果) {
    写账户表单(结果.表单);
    // Controls and shared state are both updated before the message box, which waits for the
    // player; events handled meanwhile see matching values. The page opens after the box is
    // closed.
    auth::账户状态_应用(环境_.状态, 结果.状态);
    if (结果.信息) 提示(*结果.信息);
    switch (结果.焦点) {
        case auth::账户焦点::名字:
            编_名字->setFocus();
            break;
        case auth::账户焦点::密码:
            编_密码->setFocus();
            break;
        case auth::账户焦点::服务器ID:
            编_服务器ID->setFocus();
            break;
        case auth::账户焦点::不变:
            break;
    }
    if (!结果.网页.empty()) 打开(结果.网页);
}

// While a request runs, nothing that feeds or starts another one can be used; the rest of the
// window keeps working.
void 设置窗口::置账户忙(bool 忙) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{编_名字, 编_密码, 编_服务器ID, 选_正版登录, 选_统一登录,
                                         退出账户, 按钮EX2, 按钮EX3, 保存_, btn_制作整合包})
        w->setEnabled(!忙);
}

void 设置窗口::发出账户请求(auth::账户请求 请求, std::function<void(const auth::账户结果&)> 之后) {
    // The window may be destroyed while the request runs. QPointer then turns null, and it is
    // tested again on the UI thread because the window can go between the two steps.
    QPointer<设置窗口> 窗口(this);
    auto 完成 = [窗口, 之后 = std::move(之后)](auth::账户结果 结果) {
        if (!窗口) return;
        在界面线程执行(窗口, [窗口, 之后, 结果 = std::move(结果)] {
            if (!窗口) return;
            // Enabling comes first, since a disabled box cannot take the focus the result may ask
            // for.
            窗口->置账户忙(false);
            窗口->应用账户结果(结果);
            if (之后) 之后(结果);
        });
    };
    if (账户_->开始(请求, 读账户表单(), auth::账户状态_取自(环境_.状态), std::move(完成)))
        置账户忙(true);
}

void 设置窗口::统一登录切换() {
    应用账户结果(auth::账户_统一登录切换(读账户表单(), auth::账户状态_取自(环境_.状态)));
}

void 设置窗口::正版登录切换() {
    应用账户结果(auth::账户_正版登录切换(读账户表单(), auth::账户状态_取自(环境_.状态)));
}

void 设置窗口::清除账户(bool 显示结果) {
    auth::账户结果 结果 = auth::账户_清除(读账户表单(), auth::账户状态_取自(环境_.状态),
                                          auth::账户环境_取自(环境_.状态));
    // Drops the message alone; the cleared form and state are still applied. 制作整合包 uses this
    // because it shows its own closing message.
    if (!显示结果) 结果.信息.reset();
    应用账户结果(结果);
}

// A stored offline account chosen there went into the settings keys; the form shows it so that
// a save keeps it.
void 设置窗口::打开账户窗口() {
    账户窗口环境 环境(环境_.状态);
    if (环境_.打开网址)
        环境.打开网址 = [this](const std::string& 地址) {
            环境_.打开网址(地址);
            return true;
        };
    ui::打开账户窗口(this, std::move(环境));
    const orv::设置 配置(环境_.状态.配置文件);
    编_名字->setText(文(配置.取(文本键::玩家名字)));
    选_正版登录->setChecked(配置.取(开关键::是否正版登陆));
    选_统一登录->setChecked(配置.取(开关键::统一登录启用));
}

}  // namespace orv::ui
