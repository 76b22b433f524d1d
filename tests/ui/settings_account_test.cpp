/*
 * Drives the settings window's account controls against login servers on this machine and checks
 * the controls, the shared state, the settings file and the requests the server counted. Logging
 * in and out run on a worker, so a test presses a button and then waits for 请求结束() or for the
 * window to close before it looks at the result. Endpoints and saved accounts must be in place
 * before 打开(). A second, slow server shows that the window keeps handling events during a long
 * request.
 */
#include <httplib.h>

#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <thread>

#include "platform/files.h"
#include "startup/password_file.h"
#include "support/mock_auth_server.h"
#include "ui/settings_window_fixture.h"
#include "ui/support/screenshot.h"
#include "ui/support/ui_gap.h"

namespace orv::ui::test {
namespace {

using orv::test::MockAuthServer;

class 设置窗口账户测试 : public 设置窗口测试 {
  protected:
    void SetUp() override {
        // The base class comes first: it sets up the run folder and the settings path that 写键
        // needs.
        设置窗口测试::SetUp();
        状态.端点.official_auth = 服务器.official_auth();
        状态.端点.unified_api = 服务器.unified_api();
        状态.端点.unified_web = 服务器.unified_web();
        服务器.add_account({"steve@example.com", "s3cret-pw", {{"Steve", "id-steve"}}, "", ""});
    }

    // A unified-login account with tokens the server knows.
    void 已登录() {
        // The account goes into the shared state, the settings file and the server's token list
        // alike, so that all three agree when the window opens.
        状态.统一登录启用 = true;
        状态.统一登录ID = "srv1";
        状态.统一登录地址 = 服务器.unified_api() + "/srv1/";
        状态.TokenA = "tokA";
        状态.TokenC = "tokC";
        状态.UUID = "id-steve";
        for (auto [k, v] : {std::pair{"启用", "真"},
                            {"ID", "srv1"},
                            {"TokenA", "tokA"},
                            {"TokenC", "tokC"},
                            {"UUID", "id-steve"}})
            写键(k, v, 节_统一登录);
        服务器.add_token("tokA", "tokC", {"Steve", "id-steve"});
    }

    // Fills in the unified login form but presses nothing, so a test can choose between the log-in
    // button and the save.
    void 填统一登录(const char* 密码) {
        选("选_统一登录")->click();
        置("编_名字", "steve@example.com");
        置("编_密码", 密码);
        置("编_服务器ID", "srv1");
    }

    bool 请求结束() {
        // The save button is disabled while a request runs, so its coming back marks the end. Call
        // this after the click that starts the request, or it is true at once.
        return 等待直到([&] { return 钮("保存")->isEnabled(); }, 20000);
    }
    bool 显示(const char* 名) const { return !找<QWidget>(名)->isHidden(); }

    MockAuthServer 服务器;
};

TEST_F(设置窗口账户测试, TheThreeLayoutsAndALogInThatShowsNoBoxBeforeTheSave) {
    脚本应答器 应答器;
    打开();
    EXPECT_EQ(文("标签EX1"), "游戏名字");
    EXPECT_EQ(文("标签EX2"), "正版密码");
    EXPECT_TRUE(显示("选_正版登录"));
    EXPECT_FALSE(显示("注册账号"));
    EXPECT_FALSE(显示("自动进服"));
    // With the official log-in not chosen, there is no password to type.
    EXPECT_TRUE(编("编_密码")->isReadOnly());
    EXPECT_EQ(文("保存"), "保存");
    截图(窗口.get(), "settings_offline");

    填统一登录("s3cret-pw");
    EXPECT_EQ(文("标签EX1"), "用户账户");
    EXPECT_EQ(文("标签EX2"), "密码");
    EXPECT_FALSE(显示("选_正版登录"));
    EXPECT_TRUE(显示("注册账号"));
    EXPECT_TRUE(显示("找回密码"));
    EXPECT_TRUE(显示("自动进服"));
    EXPECT_FALSE(显示("退出账户"));
    EXPECT_EQ(文("保存"), "登录&保存");
    截图(窗口.get(), "settings_unified");

    钮("按钮EX2")->click();
    EXPECT_FALSE(钮("保存")->isEnabled());  // the request runs on the worker
    ASSERT_TRUE(请求结束());
    // A log-in that succeeds from its own button is silent. The changed layout is the sign of it.
    EXPECT_EQ(应答器.次数(), 0u);
    EXPECT_EQ(文("标签EX1"), "当前账户");
    EXPECT_TRUE(编("编_名字")->isReadOnly());
    EXPECT_FALSE(显示("编_密码"));
    EXPECT_FALSE(显示("标签EX2"));
    EXPECT_TRUE(显示("退出账户"));
    EXPECT_EQ(键("启用", 节_统一登录), "真");
    EXPECT_FALSE(键("TokenA", 节_统一登录).empty());
    EXPECT_EQ(键("UUID", 节_统一登录), "id-steve");
    EXPECT_EQ(状态.统一登录ID, "srv1");
    截图(窗口.get(), "settings_logged_in");

    // Logged in now: the save logs in no more.
    钮("保存")->click();
    EXPECT_TRUE(已关闭());
    // Still one request after the save, the one the log-in button made.
    EXPECT_EQ(服务器.count("/api/srv1/authserver/authenticate"), 1u);
    EXPECT_EQ(键("ID", 节_统一登录), "srv1");
    // The player name saved is the account typed in, not the profile name Steve.
    EXPECT_EQ(键("玩家名字"), "steve@example.com");
}

TEST_F(设置窗口账户测试, TheSaveLogsInFirstAndAFailedLogInWritesNothing) {
    {
        脚本应答器 应答器;
        打开();
        填统一登录("wrong");
        // The whole file is kept and compared afterwards, so a change to any key would show, not
        // just to the log-in ones.
        const auto 之前 = platform::read_file(状态.配置文件);
        钮("保存")->click();
        ASSERT_TRUE(请求结束());
        ASSERT_EQ(应答器.次数(), 1u);
        EXPECT_EQ(应答器.见到的()[0].文本, "无效的凭据，用户名或密码错误。\r\n\r\n");
        EXPECT_FALSE(已关闭());
        EXPECT_EQ(platform::read_file(状态.配置文件), 之前);
    }
    // A new responder starts counting at 0, and the one from the failed log-in is already gone.
    脚本应答器 应答器;
    // Set before the window opens, as the automatic join takes its server from here.
    状态.服务器地址.置("play.example.com");
    打开();
    填统一登录("s3cret-pw");
    选("自动进服")->setChecked(true);
    钮("保存")->click();
    // The save has to wait for the log-in, so the window closes some time after the click rather
    // than during it.
    ASSERT_TRUE(等待直到([&] { return 已关闭(); }, 20000));
    EXPECT_EQ(应答器.次数(), 0u);
    EXPECT_EQ(键("启用", 节_统一登录), "真");
    EXPECT_EQ(键("ID", 节_统一登录), "srv1");
    EXPECT_EQ(键("auto", 节_统一登录), "真");
    // The address had no port, so 25565 is filled in: play.example.com becomes --server
    // play.example.com --port 25565.
    EXPECT_EQ(键("autoserver", 节_统一登录), "--server play.example.com --port 25565");
    EXPECT_EQ(状态.玩家名字, "steve@example.com");
}

TEST_F(设置窗口账户测试, LogOutAndClearingDropTheirFilesAndKeys) {
    已登录();
    // An official log-in and a stored password are added beside the unified account, so that
    // clearing has both kinds to remove.
    写键("是否正版登陆", "真");
    保存密码(状态.游戏目录, "pa55", "6071mnb");
    脚本应答器 应答器;
    打开();
    ASSERT_TRUE(显示("退出账户"));
    EXPECT_EQ(文("编_服务器ID"), "srv1");
    钮("退出账户")->click();
    ASSERT_TRUE(请求结束());
    ASSERT_EQ(应答器.次数(), 1u);
    EXPECT_EQ(应答器.见到的()[0].文本, "账户已退出。\r\n\r\n");
    EXPECT_EQ(服务器.count("/api/srv1/authserver/invalidate"), 1u);
    EXPECT_FALSE(显示("退出账户"));
    EXPECT_TRUE(显示("编_密码"));
    EXPECT_FALSE(编("编_名字")->isReadOnly());
    EXPECT_EQ(文("保存"), "登录&保存");
    EXPECT_EQ(键("TokenA", 节_统一登录), "");
    EXPECT_EQ(键("TokenC", 节_统一登录), "");
    // Logging out drops the tokens but keeps the choice of unified login and the server ID, so the
    // player can log in again without entering them. Clearing, further down, drops these too.
    EXPECT_EQ(键("启用", 节_统一登录), "真");
    EXPECT_EQ(键("ID", 节_统一登录), "srv1");
    EXPECT_TRUE(状态.TokenA.empty());

    钮("注册账号")->click();
    钮("找回密码")->click();
    // Both buttons lead to the same page, built from the web endpoint and the server ID, hence two
    // equal entries.
    const std::string 页面 = 服务器.unified_web() + "/srv1/loginreg";
    EXPECT_EQ(打开的, (std::vector<std::string>{页面, 页面}));

    钮("按钮EX3")->click();
    ASSERT_EQ(应答器.次数(), 2u);
    EXPECT_EQ(应答器.见到的()[1].文本, "删除成功！");
    // Clearing deletes the password file as well as the keys.
    EXPECT_FALSE(platform::file_exists(状态.游戏目录 + "/vrn.dat"));
    EXPECT_EQ(键("启用", 节_统一登录), "假");
    EXPECT_EQ(键("ID", 节_统一登录), "");
    EXPECT_FALSE(选("选_统一登录")->isChecked());
    EXPECT_FALSE(选("选_正版登录")->isChecked());
    EXPECT_EQ(文("标签EX1"), "游戏名字");
    EXPECT_FALSE(状态.统一登录启用);
    EXPECT_FALSE(状态.是否正版登陆);
}

// A log-in server that answers after five seconds.
class 慢服务器 {
  public:
    慢服务器() {
        服务器_.Post(".*/authenticate", [this](const httplib::Request&, httplib::Response& res) {
            // 50 steps of 100 ms make the five seconds. Looking at 停_ between steps lets the
            // destructor end the wait within about one step.
            for (int i = 0; i < 50 && !停_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            res.set_content(
                R"({"accessToken":"a1","clientToken":"c1","availableProfiles":[{"id":"i1","name":"Steve"}],)"
                R"("selectedProfile":{"id":"i1","name":"Steve"}})",
                "application/json");
        });
        // The port is bound before the thread starts, so 端口_ is known and no longer changes once
        // requests can arrive.
        端口_ = 服务器_.bind_to_any_port("127.0.0.1");
        线程_ = std::thread([this] { 服务器_.listen_after_bind(); });
        while (!服务器_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~慢服务器() {
        // The order matters: the flag releases a handler that is still waiting, stop() makes the
        // listening call return, and only then can the thread be joined. A std::thread destroyed
        // unjoined would end the process.
        停_ = true;
        服务器_.stop();
        线程_.join();
    }
    std::string 接口() const { return "http://127.0.0.1:" + std::to_string(端口_) + "/api"; }

  private:
    httplib::Server 服务器_;
    // Atomic because the test's thread sets it while a server thread reads it.
    std::atomic<bool> 停_{false};
    int 端口_ = 0;
    std::thread 线程_;
};

TEST_F(设置窗口账户测试, TheWindowKeepsRespondingWhileALogInWaits) {
    慢服务器 慢;
    // Replaces the mock server's address from SetUp, and must do so before the window opens.
    状态.端点.unified_api = 慢.接口();
    脚本应答器 应答器;
    打开();
    填统一登录("s3cret-pw");
    QElapsedTimer 总计;
    test::界面间隔表 间隔;
    钮("按钮EX2")->click();
    总计.start();
    间隔.开始();
    // Only the wait counts, not the moment the answer is put into the window.
    ASSERT_TRUE(等待直到([&] { return 总计.elapsed() >= 4500; }, 8000));
    // Stopped at about 4.5 seconds, half a second before the answer is due, so the work of showing
    // the result isn't measured.
    间隔.停止();
    ASSERT_TRUE(请求结束());
    EXPECT_GE(总计.elapsed(), 4500);  // the answer really took its time
    // A window blocked by the request would miss every tick for the whole five seconds.
    RecordProperty("worst_gap_ms", static_cast<int>(间隔.最长间隔()));
    // A gap under 100 ms means the event loop kept turning. A request made on the window's own
    // thread would give a gap of several seconds.
    EXPECT_LT(间隔.最长间隔(), 100) << "raw gap " << 间隔.最长原始间隔() << " ms";
    EXPECT_EQ(文("标签EX1"), "当前账户");
}

}  // namespace
}  // namespace orv::ui::test
