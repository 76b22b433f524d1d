/*
 * Works the settings window through its named controls and compares the outcome with the settings
 * file, the shared 状态 and the version folders on disk. A test first stores keys and installs
 * versions, then calls 打开, because the form takes its contents when it opens; a test that changes
 * the stored data opens the window again. Questions are answered by a 脚本应答器 that must exist before
 * the click that raises them, and its record shows which boxes came and in what order. Saving is
 * the usual end: it either refuses and leaves the window open, or writes and closes it.
 */
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <filesystem>

#include "download/download_port.h"
#include "platform/files.h"
#include "startup/password_file.h"
#include "support/small_disk.h"
#include "support/zip_writer.h"
#include "ui/settings_window_fixture.h"
#include "ui/support/label_fit.h"
#include "ui/support/screenshot.h"

namespace orv::ui::test {
namespace {

namespace fs = std::filesystem;

TEST_F(设置窗口测试, ShowsTheDesignAndTheStoredSettings) {
    写键("玩家名字", "Alex");
    写键("游戏标题", "我的世界");
    // "假" stands for memory set by hand: the box is unticked and the number can be edited.
    写键("内存设置方式", "假");
    写键("调试模式", "真");
    写键("后置参数", "--fullscreen");
    安装版本("1.12.2");
    // A key named after a version holds that version's folder choice: "假" selects 目录2, and a
    // version without the key shows 目录1.
    写键("1.12.2", "假");
    打开();
    EXPECT_EQ(窗口->windowTitle().toStdString(), "OrvLauncher - 设置");
    EXPECT_EQ(窗口->size(), QSize(704, 254));
    EXPECT_EQ(找<QWidget>("编_JAVA路径")->geometry(), QRect(70, 49, 260, 26));
    EXPECT_EQ(找<QWidget>("保存")->geometry(), QRect(567, 202, 128, 48));
    EXPECT_EQ(找<QWidget>("按钮_关闭")->geometry(), QRect(664, 0, 39, 20));
    EXPECT_EQ(文("编_名字"), "Alex");
    EXPECT_EQ(文("编_JAVA路径"), 状态.JAVA路径);  // "java路径" empty: the one in use
    EXPECT_EQ(文("编_最大内存"), "2048");
    EXPECT_FALSE(编("编_最大内存")->isReadOnly());
    EXPECT_FALSE(选("内存方式")->isChecked());
    EXPECT_EQ(文("编_设置标题"), "我的世界");
    EXPECT_EQ(文("编_后置参数"), "--fullscreen");
    EXPECT_TRUE(选("调试模式")->isChecked());
    EXPECT_TRUE(找<QRadioButton>("目录2")->isChecked());
    EXPECT_EQ(编("编_名字")->placeholderText().toStdString(), "输入游戏名");
    EXPECT_EQ(编("编_密码")->echoMode(), QLineEdit::Password);
}

TEST_F(设置窗口测试, PressingOnTheOuterGroupBoxDragsTheWindow) {
    打开();
    QWidget* 设置 = 找<QWidget>("设置");
    窗口->move(100, 100);
    // Both points are global. The start lies at (200, 140) inside the window, and the window has
    // to follow the difference between the points, 40 across and 25 down.
    const QPointF 起点(300, 240), 终点 = 起点 + QPointF(40, 25);
    auto 鼠标 = [&](QEvent::Type 类型, QPointF 位置, Qt::MouseButtons 按住) {
        // The local position is worked out anew for each event, because the window may have moved
        // since the last one and the same global point then lies elsewhere in the group box.
        QMouseEvent 事件(类型, 设置->mapFromGlobal(位置), 位置, Qt::LeftButton, 按住,
                         Qt::NoModifier);
        QApplication::sendEvent(设置, &事件);
    };
    const QPoint 之前 = 窗口->pos();
    鼠标(QEvent::MouseButtonPress, 起点, Qt::LeftButton);
    鼠标(QEvent::MouseMove, 终点, Qt::LeftButton);
    鼠标(QEvent::MouseButtonRelease, 终点, Qt::NoButton);
    EXPECT_EQ(窗口->pos() - 之前, QPoint(40, 25));
}

// Every case starts from a form that saves; one field is changed.
TEST_F(设置窗口测试, TheChecksRefuseShortNamesTheHintAndBadMemory) {
    // Names are measured in GBK bytes: "ab" has two and fails, 史蒂 has four and passes. The hint
    // 输入游戏名 is long enough but is refused because it is the field's placeholder and not a name.
    // Memory needs three characters, so "512" passes and "64" does not.
    struct 情形 {
        const char* 控件;
        const char* 值;
        const char* 拒绝文本;  // nullptr: saved
    } 表[] = {
        {"编_名字", "abc", nullptr},
        {"编_名字", "ab", "请确认玩家名至少有3个字符（一个汉字算2个）。"},
        {"编_名字", "输入游戏名", "请确认玩家名至少有3个字符（一个汉字算2个）。"},
        {"编_名字", "史",
         "请确认玩家名至少有3个字符（一个汉字算2个）。"},  // two bytes in GBK (three in UTF-8)
        {"编_名字", "史蒂", nullptr},
        {"编_最大内存", "512", nullptr},
        {"编_最大内存", "64", "请确认最大内存至少有3位且未包含空格。"},
        {"编_最大内存", "1 024", "请确认最大内存至少有3位且未包含空格。"},
    };
    for (const auto& 例 : 表) {
        SCOPED_TRACE(std::string(例.控件) + "=" + 例.值);
        // Without the file each case starts from nothing stored, so a key found afterwards was
        // written by this save and not by an earlier case.
        fs::remove(状态.配置文件);
        // Without scripted answers the responder still records each box and lets it return, so a
        // refusal does not stop the test.
        脚本应答器 应答器;
        打开();
        置("编_名字", "Steve");
        置("编_最大内存", "2048");
        置(例.控件, 例.值);
        钮("保存")->click();
        // A refusal shows exactly one box, keeps the window open, puts the focus on the field at
        // fault and writes nothing, not even the other, valid field.
        if (例.拒绝文本) {
            EXPECT_EQ(见到的文本(应答器), std::vector<std::string>{例.拒绝文本});
            EXPECT_FALSE(已关闭());
            EXPECT_EQ(窗口->focusWidget(), 编(例.控件));
            EXPECT_EQ(键("最大内存"), "");
        } else {
            EXPECT_TRUE(见到的文本(应答器).empty());
            EXPECT_TRUE(已关闭());
            EXPECT_EQ(键(std::string(例.控件) == "编_名字" ? "玩家名字" : "最大内存"), 例.值);
        }
    }
}

TEST_F(设置窗口测试, TheJavaQuestionComesForUnknownVersionsOnlyAndAMissingJavaIsRefused) {
    // The version that counts is the one in 状态.JAVA信息[0], not one read from the path typed below.
    // "1.6" and an empty version bring the download question; the path is then checked in every
    // case.
    struct 情形 {
        const char* 版本;
        bool 询问;
    } 表[] = {{"17", false}, {"1.8", false}, {"1.7", false}, {"1.6", true}, {"", true}};
    for (const auto& 例 : 表) {
        SCOPED_TRACE(例.版本);
        状态.JAVA信息[0] = 例.版本;
        // Where the question comes, 2 declines it and 1 closes the path error; a known version
        // meets the path error alone. An answer too many or too few would not match the boxes
        // expected below.
        脚本应答器 应答器(例.询问 ? 答({2, 1}) : 答({1}));
        打开();
        置("编_JAVA路径", (目录 / "nowhere/java").c_str());
        钮("保存")->click();
        std::vector<std::string> 期望;
        if (例.询问)
            期望.push_back("检测到JAVA版本可能有误，这可能导致游戏无法启动。是否要下载JAVA？");
        期望.push_back("JAVA路径错误，请重新指定。");
        EXPECT_EQ(见到的文本(应答器), 期望);
        EXPECT_FALSE(已关闭());
        EXPECT_EQ(键("最大内存"), "");  // nothing written
    }
    {
        // "是" opens the download page, and the save goes on.
        状态.JAVA信息[0] = "";
        脚本应答器 应答器(答({1}));
        打开();
        钮("保存")->click();
        EXPECT_EQ(打开的, std::vector<std::string>{状态.端点.java_page + "/zh_CN/"});
        EXPECT_TRUE(已关闭());
    }
    // With a known version and the path left as it opened, neither check has anything to say and
    // the save is silent.
    状态.JAVA信息[0] = "17";
    脚本应答器 应答器;
    打开();
    钮("保存")->click();
    EXPECT_EQ(应答器.次数(), 0u);
    EXPECT_TRUE(已关闭());
    EXPECT_EQ(键("java路径"), 状态.JAVA路径);
}

TEST_F(设置窗口测试, SavingWritesEveryKeyAndTheChosenVersionsFolder) {
    安装版本("1.12.2");
    安装版本("1.7.10");
    写键("1.7.10", "假");
    状态.服务器地址.置("mc.example.com:25566");
    打开();
    ASSERT_EQ(找<QComboBox>("游戏版本1")->currentText().toStdString(), "1.12.2");
    EXPECT_TRUE(找<QRadioButton>("目录1")->isChecked());
    // Changing the selection loads the choice of the version now shown: index 1 has "假" stored and
    // gives 目录2, index 0 has no key and gives 目录1. The click that follows therefore belongs to
    // 1.12.2 only.
    找<QComboBox>("游戏版本1")->setCurrentIndex(1);  // 1.7.10 shows its own choice
    EXPECT_TRUE(找<QRadioButton>("目录2")->isChecked());
    找<QComboBox>("游戏版本1")->setCurrentIndex(0);
    EXPECT_TRUE(找<QRadioButton>("目录1")->isChecked());
    找<QRadioButton>("目录2")->click();
    置("编_名字", "Alex");
    置("编_设置标题", "标题");
    置("编_后置参数", "--width 800");
    选("调试模式")->setChecked(true);
    选("选_正版登录")->click();
    置("编_密码", "pa55");
    钮("保存")->click();
    ASSERT_TRUE(已关闭());
    EXPECT_EQ(键("1.12.2"), "假");
    EXPECT_EQ(键("1.7.10"), "假");
    EXPECT_EQ(键("玩家名字"), "Alex");
    EXPECT_EQ(状态.玩家名字, "Alex");
    EXPECT_EQ(键("java路径"), 状态.JAVA路径);
    EXPECT_EQ(键("内存设置方式"), "真");
    EXPECT_EQ(键("最大内存"), "2048");
    EXPECT_EQ(键("游戏标题"), "标题");
    EXPECT_EQ(键("后置参数"), "--width 800");
    EXPECT_EQ(键("是否正版登陆"), "真");
    // The password is kept in a file under the game folder and read back from there; 状态 gets it
    // too, so the running program can use it without a restart.
    EXPECT_EQ(读取保存的密码(状态.游戏目录, "6071mnb"), "pa55");
    EXPECT_EQ(状态.正版密码, "pa55");
    // The server is stored along with the password, since a later opening offers the password only
    // when this key still names the server in use.
    EXPECT_EQ(键("正版服务器"), 状态.端点.official_auth);
    // An unticked box is written as "假" and not left out, so after a save the key is no longer
    // empty.
    EXPECT_EQ(键("随机背景"), "假");
    EXPECT_EQ(键("调试模式"), "真");
    EXPECT_EQ(调试标签, true);
    EXPECT_EQ(键("启用", 节_统一登录), "假");
    EXPECT_EQ(键("auto", 节_统一登录), "假");  // not a unified-login account
}

// Saving on a full disk or in a read-only run folder: one box tells why nothing was kept, and
// the settings file holds what it held.
TEST_F(设置窗口测试, SavingOnAFullOrReadOnlyDiskSaysSoAndKeepsTheFile) {
    struct 情形 {
        const char* 名;
        // A pointer to the member function that spoils the disk, so both kinds of failure go
        // through the same steps below.
        bool (orv::test::SmallDisk::*弄坏)() const;
        const char* 说明;
    } 表[] = {
        {"full", &orv::test::SmallDisk::fill, "磁盘空间不足: "},
        {"read-only", &orv::test::SmallDisk::make_read_only, "文件夹只读: "},
    };
    for (const auto& 例 : 表) {
        SCOPED_TRACE(例.名);
        orv::test::SmallDisk 盘;
        if (!盘.mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
        // The order matters: the run folder moves to the small disk first, then a good settings
        // file is written there, and only then is the disk filled or made read-only. Spoiling it
        // earlier would leave no content to compare with.
        状态.置运行目录(盘.path());
        写键("玩家名字", "Steve");
        const std::string 原文 = platform::read_file(状态.配置文件).value_or("");
        ASSERT_FALSE(原文.empty());
        ASSERT_TRUE((盘.*例.弄坏)());
        脚本应答器 应答器;
        打开();
        置("编_名字", "Alex");
        钮("保存")->click();
        EXPECT_EQ(见到的文本(应答器),
                  std::vector<std::string>{"设置未能保存: " + std::string(例.说明) + 盘.path()});
        // Unlike a refused field, a failed write does not keep the window open.
        EXPECT_TRUE(已关闭());
        EXPECT_EQ(platform::read_file(状态.配置文件), 原文);
        // 窗口 belongs to the fixture and would outlive 盘, which ends with this round of the loop,
        // so the window is dropped first.
        窗口.reset();
    }
}

TEST_F(设置窗口测试, APasswordSavedForAnotherServerIsNotOffered) {
    写键("是否正版登陆", "真");
    保存密码(状态.游戏目录, "pa55", "6071mnb");
    写键("正版服务器", 状态.端点.official_auth);
    打开();
    EXPECT_EQ(文("编_密码"), "pa55");
    // Only the server key changes; the password file stays as it was. The field must then open
    // empty, yet still accept a new password.
    写键("正版服务器", "https://elsewhere.example");
    打开();
    EXPECT_EQ(文("编_密码"), "");
    EXPECT_FALSE(编("编_密码")->isReadOnly());
}

TEST_F(设置窗口测试, RenameMovesTheVersionAndRefusesWhatCannotBeItsName) {
    安装版本("forge", false);
    安装版本("taken");
    {
        脚本应答器 应答器(答({1}));
        打开();
        置("编_版本名", "pvp");
        钮("重命名")->click();
        ASSERT_EQ(见到的文本(应答器),
                  std::vector<std::string>{"您将要把版本 forge 重命名为 pvp ,确认更改?"});
        EXPECT_TRUE(fs::exists(目录 / ".minecraft/versions/pvp/pvp.json"));
        EXPECT_FALSE(fs::exists(目录 / ".minecraft/versions/pvp/pvp.jar"));
        EXPECT_EQ(找<QComboBox>("游戏版本1")->itemText(0).toStdString(), "pvp");
        // The rename is reported once, with the version's place in the list and its new name.
        EXPECT_EQ(改名记录, (std::vector<std::pair<int, std::string>>{{0, "pvp"}}));
    }
    // One name that is already taken, and four that cannot be a plain folder name because of a
    // separator, a lone dot or a colon. The question still comes first and is answered with 1; the
    // failure is the second box.
    for (const char* 新 : {"taken", "../x", "a/b", ".", "c:d"}) {
        SCOPED_TRACE(新);
        脚本应答器 应答器(答({1, 1}));
        打开();
        置("编_版本名", 新);
        钮("重命名")->click();
        ASSERT_EQ(应答器.次数(), 2u);
        EXPECT_EQ(应答器.见到的()[1].文本, "更改失败,文件可能被占用.");
        EXPECT_TRUE(fs::exists(目录 / ".minecraft/versions/pvp/pvp.json"));
        EXPECT_EQ(找<QComboBox>("游戏版本1")->itemText(0).toStdString(), "pvp");
    }
    // The five refused names were not reported, so only the entry for pvp is there.
    EXPECT_EQ(改名记录.size(), 1u);
    // "取消" and an empty name leave everything as it was.
    脚本应答器 应答器(答({2}));
    打开();
    // The name field has not been filled in yet, so this click asks nothing; the single answer, 2,
    // goes to the click after "other" is entered.
    钮("重命名")->click();
    置("编_版本名", "other");
    钮("重命名")->click();
    EXPECT_EQ(应答器.次数(), 1u);
    EXPECT_TRUE(fs::exists(目录 / ".minecraft/versions/pvp"));
}

TEST_F(设置窗口测试, DeleteRemovesTheFolderAfterTheQuestionOnly) {
    安装版本("a");
    安装版本("b");
    // The first click is declined and must leave the folder alone; the second is confirmed. The
    // single entry in 删除记录 shows that the declined one was not reported.
    脚本应答器 应答器(答({2, 1}));
    打开();
    钮("按钮EX4")->click();
    EXPECT_TRUE(fs::exists(目录 / ".minecraft/versions/a"));
    钮("按钮EX4")->click();
    EXPECT_EQ(应答器.见到的()[1].文本, "您确认要把版本 a 删除吗? 这将无法恢复\r\n\r\n");
    EXPECT_FALSE(fs::exists(目录 / ".minecraft/versions/a"));
    EXPECT_EQ(找<QComboBox>("游戏版本1")->count(), 1);
    EXPECT_EQ(找<QComboBox>("游戏版本1")->currentText().toStdString(), "b");
    EXPECT_EQ(删除记录, std::vector<int>{0});
}

TEST_F(设置窗口测试, ModpackPreparationDeletesTheIsolatedVersionsSavesOnlyAfterDelete) {
    安装版本("pack");
    // With "假" the version keeps its own game folder, so there are two sets of saves: the
    // version's own, which may be deleted, and the shared ones in .minecraft/saves, which must
    // survive.
    写键("pack", "假");
    写键("玩家名字", "Steve");
    写键("内存设置方式", "假");
    写键("启用", "真", 节_统一登录);
    写键("TokenServer", "https://api.example", 节_统一登录);
    目录.write(".minecraft/versions/pack/saves/w/level.dat", "x");
    目录.write(".minecraft/versions/pack/resourcepacks/r.zip", "x");
    目录.write(".minecraft/versions/pack/logs/latest.log", "x");
    目录.write(".minecraft/saves/shared/level.dat", "x");
    目录.write(".minecraft/mods/x.log", "x");
    目录.write(".minecraft/vrn.dat", "x");
    目录.write(".minecraft/orvlogin.dat", "x");
    const std::string 存档 = 目录 / ".minecraft/versions/pack/saves";
    {
        脚本应答器 应答器(答({2}));  // "取消" at the first question: nothing at all
        打开();
        钮("btn_制作整合包")->click();
        EXPECT_EQ(应答器.次数(), 1u);
        EXPECT_EQ(键("玩家名字"), "Steve");
    }
    {
        // Differs from the last run only in the second answer, the one about the saves. It comes
        // before that run because the saves must still be there to be deleted.
        脚本应答器 应答器(答({1, 2, 2, 1}));
        打开();
        钮("btn_制作整合包")->click();
        EXPECT_EQ(应答器.次数(), 4u);
        EXPECT_TRUE(fs::exists(存档));
    }
    脚本应答器 应答器(答({1, 1, 2, 1}));
    打开();
    钮("btn_制作整合包")->click();
    auto 见到 = 见到的文本(应答器);
    ASSERT_EQ(见到.size(), 4u);
    EXPECT_EQ(见到[1], "您要删除版本 pack 的存档吗?");
    EXPECT_EQ(应答器.见到的()[1].按钮, (std::vector<std::string>{"删除", "取消"}));
    EXPECT_EQ(见到[3],
              "保存的用户名、JAVA路径、密码信息和不需要的文件已删除,您可以直接关闭OrvLauncher,"
              "发布您的整合包。");
    EXPECT_FALSE(fs::exists(存档));
    EXPECT_TRUE(fs::exists(目录 / ".minecraft/versions/pack/resourcepacks/r.zip"));
    EXPECT_TRUE(fs::exists(目录 / ".minecraft/saves/shared/level.dat"));
    // Logs and the two .dat files go without a question of their own, also outside the version's
    // folder, while the resource pack and the shared saves stay.
    EXPECT_FALSE(fs::exists(目录 / ".minecraft/versions/pack/logs"));
    EXPECT_FALSE(fs::exists(目录 / ".minecraft/mods/x.log"));
    EXPECT_FALSE(fs::exists(目录 / ".minecraft/vrn.dat"));
    EXPECT_FALSE(fs::exists(目录 / ".minecraft/orvlogin.dat"));
    EXPECT_EQ(键("玩家名字"), "");
    EXPECT_EQ(键("java路径"), "");
    // This key is set back to "真" instead of being emptied; it was stored as "假" above.
    EXPECT_EQ(键("内存设置方式"), "真");
    EXPECT_EQ(键("启用", 节_统一登录), "假");
    EXPECT_EQ(键("TokenServer", 节_统一登录), "");
    EXPECT_EQ(状态.玩家名字, "Steve");  // the running program keeps working
}

// Without a player name (the first run) one line above the form says what is needed, and
// closing says that the launcher ends before it does. With a name neither appears.
TEST_F(设置窗口测试, WithoutAPlayerNameTheWindowSaysWhatIsNeededAndClosingEndsTheProgram) {
    // The name is emptied both in the running state and in the file, so neither can supply one
    // when the window opens.
    状态.玩家名字.clear();
    写键("玩家名字", "");
    {
        脚本应答器 应答器;
        打开();
        auto* 提示行 = 找<QLabel>("首次提示");
        ASSERT_NE(提示行, nullptr);
        EXPECT_TRUE(提示行->isVisible());
        EXPECT_EQ(提示行->text().toStdString(), "请先填写玩家名字，然后保存");
        // The form moved below the line, whole: nothing of it is cut off or covered.
        EXPECT_TRUE(窗口->rect().contains(找<QWidget>("保存")->mapTo(窗口.get(), QPoint(127, 47))));
        EXPECT_LE(提示行->geometry().bottom(), 找<QWidget>("设置")->geometry().top());
        截图(窗口.get(), "settings_window_first_run");
        钮("按钮_关闭")->click();
        EXPECT_TRUE(已关闭());
        // The ending can be read from the dialog's result as well as from 结局(), and both have to
        // agree.
        EXPECT_EQ(窗口->result(), 设置窗口_结束程序);
        EXPECT_EQ(窗口->结局(), 设置窗口_结束程序);
        EXPECT_EQ(见到的文本(应答器),
                  std::vector<std::string>{"启动器需要玩家名字才能运行，现在将退出。\n"
                                           "下次打开启动器时请先填写玩家名字并保存。"});
    }

    状态.玩家名字 = "Steve";
    脚本应答器 应答器;
    打开();
    EXPECT_EQ(窗口->findChild<QLabel*>(QStringLiteral("首次提示")), nullptr);
    // The usual height again: the room for the first run's line is added only when that line is
    // shown.
    EXPECT_EQ(窗口->size(), QSize(704, 254));
    钮("按钮_关闭")->click();
    EXPECT_TRUE(已关闭());
    EXPECT_EQ(窗口->结局(), 设置窗口_继续);
    EXPECT_EQ(应答器.次数(), 0u);
}

// Every text fits its control and keeps apart from its neighbour, in each account layout and
// with the first run's line.
TEST_F(设置窗口测试, EveryTextFits) {
    for (bool 首次 : {false, true}) {
        状态.玩家名字 = 首次 ? "" : "Steve";
        打开();
        EXPECT_EQ(放不下的文字(窗口.get()), std::vector<std::string>{}) << 首次;
        // Choosing this login changes the account part of the form, so the texts are measured a
        // second time.
        选("选_正版登录")->click();
        EXPECT_EQ(放不下的文字(窗口.get()), std::vector<std::string>{}) << 首次;
        窗口->hide();
    }
}

// The version the main window has chosen is the one chosen here; one that is gone leaves the
// first.
TEST_F(设置窗口测试, PreselectsTheVersionChosenInTheMainWindow) {
    安装版本("1.7.10");
    安装版本("1.12.2");
    安装版本("1.20.4");
    for (const auto& [选中, 期望] : std::vector<std::pair<std::string, std::string>>{
             {"1.12.2", "1.12.2"}, {"1.20.4", "1.20.4"}, {"gone", ""}, {"", ""}}) {
        环境.选中版本 = 选中;
        打开();
        auto* 列表 = 找<QComboBox>("游戏版本1");
        // An empty 期望 stands for the first entry, whatever the list's order is. If nothing were
        // selected, the left side would be empty and would not match that entry's name.
        EXPECT_EQ(列表->currentIndex() >= 0 ? 列表->currentText().toStdString() : "",
                  期望.empty() ? 列表->itemText(0).toStdString() : 期望)
            << 选中;
    }
}

TEST_F(设置窗口测试, MemoryModeJavaSearchAndTheHelpBoxes) {
    脚本应答器 应答器;
    写键("内存设置方式", "假");
    打开();
    // Ticked, the field is locked and shows the amount held in 状态; the second click unlocks it for
    // typing.
    选("内存方式")->click();
    EXPECT_TRUE(编("编_最大内存")->isReadOnly());
    EXPECT_EQ(文("编_最大内存"), 状态.最大内存);
    // Guards the comparison above, which would also hold if both texts were empty.
    EXPECT_FALSE(状态.最大内存.empty());
    选("内存方式")->click();
    EXPECT_FALSE(编("编_最大内存")->isReadOnly());

    置("编_JAVA路径", "");
    钮("自动查找")->click();
    EXPECT_EQ(文("编_JAVA路径"), 目录 / "jdk/bin/java");
    // With the version emptied the search counts as failed: it brings the box about the missing
    // Java, and entry 2 falls from x64 to x86.
    状态.JAVA信息 = {"", "", "x64"};
    钮("自动查找")->click();
    EXPECT_EQ(状态.JAVA信息[2], "x86");

    // Set after the window has opened and still used by the click, so the window looks the chooser
    // up when it needs it.
    环境.选择JAVA = [this](QWidget*) { return 目录 / "other/java"; };
    钮("浏览")->click();
    EXPECT_EQ(文("编_JAVA路径"), 目录 / "other/java");

    钮("标题帮助")->click();
    钮("参数帮助")->click();
    选("调试模式")->click();
    选("调试模式")->click();  // unticked: no box
    auto 见到 = 应答器.见到的();
    // One box from the failed search, two from the help buttons and one from ticking 调试模式.
    ASSERT_EQ(见到.size(), 4u);
    EXPECT_EQ(见到[0].文本, "没有找到java安装路径，请手动指定");
    EXPECT_EQ(见到[1].标题, "设置游戏标题 :");
    EXPECT_EQ(见到[2].标题, "后置参数 :");
    EXPECT_EQ(见到[3].文本, "将使用java.exe启动游戏,并在启动器目录生成日志.");
}

// Stands in for the download window: puts a pack into the folder it was given.
struct 假下载窗口 : download::下载窗口入口 {
    std::string 包;
    std::vector<std::string> 地址, 目录;
    bool 打开下载窗口(download::下载请求& 请求, std::stop_token) override {
        地址 = 请求.下载地址表;
        目录.push_back(请求.下载目录);
        // The file name is joined on directly, so the folder in the request has to end with a
        // slash. An empty 包 writes no file but still reports success.
        if (!包.empty()) platform::write_file_atomic(请求.下载目录 + "orvbg.zip", 包);
        return true;
    }
};

TEST_F(设置窗口测试, TheBackgroundPackIsOfferedOnceAndUnpackedInsideItsFolder) {
    假下载窗口 下载;
    // The second entry points one level above the folder it is unpacked into, which would put it
    // in the run folder. It must not appear there, while a.png is unpacked as usual.
    下载.包 = orv::test::zip_bytes({{"a.png", "png"}, {"../escape.png", "x"}});
    环境.下载窗口 = &下载;
    状态.端点.update_host = "https://update.example";
    {
        脚本应答器 应答器(答({2}));  // "取消": the folder is opened for the player
        打开();
        选("随机背景")->click();
        EXPECT_EQ(应答器.次数(), 1u);
        EXPECT_EQ(platform::read_file(目录 / "启动器背景/请把背景图放在此目录.txt").value_or(""),
                  "BY:VRN");
        EXPECT_EQ(打开的, std::vector<std::string>{目录 / "启动器背景"});
        EXPECT_EQ(键("随机背景"), "");  // stored only by the save
        // This click unticks the box and the next ticks it again; only a missing folder brings the
        // offer.
        选("随机背景")->click();
        选("随机背景")->click();  // the folder exists now: nothing more
        EXPECT_EQ(应答器.次数(), 1u);
    }
    // Takes the folder away so that the offer comes again, this time to be accepted.
    fs::remove_all(目录 / "启动器背景");
    脚本应答器 应答器(答({1, 1}));
    打开();
    选("随机背景")->click();
    EXPECT_EQ(应答器.次数(), 2u);
    EXPECT_EQ(下载.地址, std::vector<std::string>{"https://update.example/orvbg.zip"});
    EXPECT_EQ(下载.目录.back(), 目录 / "启动器背景/");
    // Written as soon as the pack is in place, without a save, unlike after the declined offer
    // above.
    EXPECT_EQ(键("随机背景"), "真");
    EXPECT_TRUE(fs::exists(目录 / "启动器背景/a.png"));
    EXPECT_FALSE(fs::exists(目录 / "escape.png"));

    // The next opening draws its background from the folder and adds it to the shared list.
    打开();
    // Only the picture is listed.
    EXPECT_EQ(背景表, std::vector<std::string>{"a.png"});
}

}  // namespace
}  // namespace orv::ui::test
