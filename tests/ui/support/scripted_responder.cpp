/*
 * Polls the top-level windows every 20 ms from a Qt timer and answers each message box once,
 * taking answers from the front of a queue. The timer needs a running event loop, which a modal
 * box provides itself.
 */
#include "ui/support/scripted_responder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "ui/message_box.h"

namespace orv::ui::test {

脚本应答器::脚本应答器(std::deque<脚本回答> 脚本) : 脚本_(std::move(脚本)) {
    定时器_.setInterval(20);
    QObject::connect(&定时器_, &QTimer::timeout, [this] { 巡视(); });
    定时器_.start();
}

void 脚本应答器::追加(脚本回答 回答) {
    std::lock_guard 守(锁_);
    脚本_.push_back(回答);
}

std::vector<见到的信息框> 脚本应答器::见到的() const {
    std::lock_guard 守(锁_);
    return 见到_;
}

std::size_t 脚本应答器::次数() const {
    return 见到的().size();
}

void 脚本应答器::巡视() {
    for (QWidget* 窗口 : QApplication::topLevelWidgets()) {
        auto* 框 = dynamic_cast<皮肤信息框*>(窗口);
        if (!框 || !框->isVisible() || 框->正在关闭() || 框->property("已应答").toBool()) continue;
        // Marked before the click, since the box may stay visible for a while and a later tick
        // must not answer it again.
        框->setProperty("已应答", true);
        见到的信息框 记录;
        记录.标题 = 框->findChild<QLabel*>(QStringLiteral("标题"))->text().toStdString();
        记录.文本 = 框->findChild<QLabel*>(QStringLiteral("文本"))->text().toStdString();
        for (int i = 1; auto* 按钮 = 框->findChild<QPushButton*>(QStringLiteral("按钮%1").arg(i));
             ++i)
            记录.按钮.push_back(按钮->text().toStdString());
        // Buttons are numbered from 1, so their count is the number of the last one.
        脚本回答 回答{.按钮 = static_cast<int>(记录.按钮.size())};
        {
            // Released before the click, whose handlers may open another box and bring the timer
            // back here.
            std::lock_guard 守(锁_);
            if (!脚本_.empty()) {
                回答 = 脚本_.front();
                脚本_.pop_front();
            }
            见到_.push_back(记录);
        }
        if (auto* 复选 = 框->findChild<QCheckBox*>(QStringLiteral("复选框")))
            复选->setChecked(回答.复选);
        if (auto* 按钮 = 框->findChild<QPushButton*>(QStringLiteral("按钮%1").arg(回答.按钮)))
            按钮->click();
    }
}

}  // namespace orv::ui::test
