// The Microsoft log-in page: the code, its address and the address's QR code, a countdown of
// the code's life and the state of the poll. The log-in runs on a worker whose stop token
// ends it when the page or the window closes.
#include <QClipboard>
#include <QGuiApplication>
#include <QStackedWidget>
#include <chrono>

#include "accounts/account_kinds.h"
#include "accounts/account_list.h"
#include "accounts/microsoft_login.h"
#include "startup/shared_state.h"
#include "ui/account_window.h"
#include "ui/account_window_parts.h"
#include "ui/open_external.h"
#include "ui/qr_picture.h"
#include "ui/ui_thread.h"

namespace orv::ui {
namespace {

using namespace orv::accounts;
using namespace 账户窗口部件;

constexpr int 微软页 = 2;
constexpr int 二维码边长 = 170;

// The worker's side of the page: every call is handed to the window's thread.
class 微软登录界面 : public MicrosoftLoginPort {
  public:
    微软登录界面(QObject* 窗口, std::function<void(DeviceCode)> 代码,
                 std::function<void(std::string)> 状态)
        : 窗口_(窗口), 代码_(std::move(代码)), 状态_(std::move(状态)) {}
    void show_code(const DeviceCode& code) override {
        在界面线程执行(窗口_, [f = 代码_, code] { f(code); });
    }
    void show_state(std::string_view text) override {
        在界面线程执行(窗口_, [f = 状态_, t = std::string(text)] { f(t); });
    }
    bool wait(std::chrono::seconds duration, std::stop_token stop) override {
        return wait_or_stop(duration, stop);
    }

  private:
    QObject* 窗口_;
    std::function<void(DeviceCode)> 代码_;
    std::function<void(std::string)> 状态_;
};

QString 分秒(int 秒) {
    return QStringLiteral("%1:%2").arg(秒 / 60).arg(秒 % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

void 账户窗口::建立微软页() {
    auto* 页 = new QWidget(页_);
    页->setObjectName(QStringLiteral("微软页"));
    微软二维码_ = 标签(页, "微软二维码", {0, 0, 二维码边长, 二维码边长});
    微软二维码_->setAlignment(Qt::AlignCenter);
    标签(页, "微软说明", {186, 0, 294, 40},
         QStringLiteral("在浏览器中打开下面的网址并输入代码，或用手机扫码："))
        ->setWordWrap(true);
    微软地址_ = 标签(页, "微软地址", {186, 44, 294, 22});
    微软地址_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    微软代码_ = 标签(页, "微软代码", {186, 68, 294, 40});
    微软代码_->setFont(界面字体(28));
    微软代码_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* 复制 = 按钮(页, "复制代码", {186, 114, 100, 32}, "复制代码");
    auto* 打开 = 按钮(页, "打开网页", {296, 114, 100, 32}, "打开网页");
    微软倒计时_ = 标签(页, "微软倒计时", {186, 152, 294, 24});
    微软状态_ = 标签(页, "微软状态", {0, 190, 480, 24});
    auto* 取消 = 按钮(页, "微软返回", {0, 230, 110, 34}, "取消");
    页_->addWidget(页);

    connect(复制, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(微软代码_->text()); });
    connect(打开, &QPushButton::clicked, this, [this] {
        if (微软网址_.empty()) return;
        const bool 已交出 = 环境_.打开网址 ? 环境_.打开网址(微软网址_) : 外部打开(微软网址_);
        if (!已交出) 提示(外部打开失败说明(微软网址_));
    });
    connect(取消, &QPushButton::clicked, this, [this] {
        停止微软登录();
        页_->setCurrentIndex(0);
    });
    倒计时_.setInterval(1000);
    connect(&倒计时_, &QTimer::timeout, this, [this] { 倒数(); });
}

void 账户窗口::开始微软登录() {
    MicrosoftServices 服务 = microsoft_services(环境_.状态.端点);
    if (!microsoft_configured(服务)) return void(提示(std::string(提示_未配置微软登录)));
    停止微软登录();
    for (QLabel* l : {微软地址_, 微软代码_, 微软倒计时_}) l->clear();
    微软二维码_->clear();
    微软网址_.clear();
    微软状态_->setText(QStringLiteral("正在向微软请求登录代码…"));
    页_->setCurrentIndex(微软页);
    auto 代码到 = [this](DeviceCode code) {
        微软网址_ = code.verification_uri;
        微软地址_->setText(文(code.verification_uri));
        微软代码_->setText(文(code.user_code));
        微软二维码_->setPixmap(二维码图片(code.scan_address(), 二维码边长));
        剩余秒_ = static_cast<int>(code.expires_in.count());
        微软倒计时_->setText(QStringLiteral("代码剩余有效时间 ") + 分秒(剩余秒_));
        倒计时_.start();
    };
    auto 状态到 = [this](const std::string& t) { 微软状态_->setText(文(t)); };
    微软线程_ = std::jthread([this, 服务, 代码到, 状态到](std::stop_token 停止) mutable {
        服务.limits.停止 = 停止;
        微软登录界面 界面(this, 代码到, 状态到);
        MicrosoftResult 结果 = microsoft_login(服务, 界面);
        if (停止.stop_requested()) return;
        在界面线程执行(this, [this, 服务, 结果 = std::move(结果)] {
            倒计时_.stop();
            if (!结果.ok()) {
                微软状态_->setText(文(结果.error.message));
                return void(提示(结果.error.message));
            }
            const 修改结果 r = 添加账户(accounts::账户列表路径(环境_.状态.运行目录),
                                        账户_取自微软(*结果.account, 服务.client_id));
            if (!r.错误.empty()) return void(提示(r.错误));
            选中(r.标识);
        });
    });
}

void 账户窗口::停止微软登录() {
    倒计时_.stop();
    if (!微软线程_.joinable()) return;
    微软线程_.request_stop();
    微软线程_.join();
}

void 账户窗口::倒数() {
    剩余秒_ = std::max(0, 剩余秒_ - 1);
    微软倒计时_->setText(剩余秒_ > 0 ? QStringLiteral("代码剩余有效时间 ") + 分秒(剩余秒_)
                                     : QStringLiteral("代码已过期，请取消后重新添加。"));
    if (剩余秒_ == 0) 倒计时_.stop();
}

}  // namespace orv::ui
