// The settings window's way to the account window: a choice made there shows in the form, so a
// save afterwards keeps it instead of writing the old name back.
#include "ui/account_window_fixture.h"
#include "ui/settings_window_fixture.h"

namespace orv::ui::test {
namespace {

TEST_F(设置窗口测试, 账户窗口的选择回到表单) {
    脚本应答器 应答器;  // a refusal would otherwise wait for a person
    打开();
    账户窗口出现时 操作([](账户窗口& 账户) {
        账户.findChild<QPushButton*>(QStringLiteral("添加"))->click();
        账户.findChild<QLineEdit*>(QStringLiteral("离线名称"))->setText(QStringLiteral("Alex"));
        账户.findChild<QPushButton*>(QStringLiteral("离线确定"))->click();
        账户.findChild<QPushButton*>(QStringLiteral("设为当前"))->click();  // the new one is chosen
    });
    钮("账户管理")->click();
    ASSERT_TRUE(操作.见到());
    EXPECT_EQ(文("编_名字"), "Alex");
    EXPECT_EQ(键("玩家名字"), "Alex");
    EXPECT_EQ(应答器.次数(), 0u);
}

}  // namespace
}  // namespace orv::ui::test
