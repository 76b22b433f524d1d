// The Java list under the settings window's Java path box, over stand-in Java homes (a script
// named java and a release file) in a folder the player adds through the list.
#include <QAction>
#include <QMenu>
#include <QPainter>
#include <filesystem>
#include <future>
#include <mutex>

#include "platform/java_locations.h"
#include "platform/system_info.h"
#include "ui/settings_window_fixture.h"
#include "ui/support/screenshot.h"

namespace orv::ui::test {
namespace {

using Strings = std::vector<std::string>;

// Only the player's folders are searched, so the machine's own Java does not show.
std::vector<Java安装> 只找用户目录(const Strings& 用户目录) {
    platform::Java查找位置 位置;
    位置.用户目录 = 用户目录;
    位置.系统目录.clear();
    位置.已注册 = false;
    return JAVA_列出于(platform::所有Java目录(位置));
}

class JAVA列表测试 : public 设置窗口测试 {
  protected:
    void SetUp() override {
        设置窗口测试::SetUp();
        假Java("javas/jdk17", "17.0.2");
        假Java("javas/jdk8", "1.8.0_251");
        环境.列出JAVA = 只找用户目录;
        环境.选择JAVA目录 = [this](QWidget*) {
            ++问目录次数;
            return 选的目录;
        };
    }

    void 假Java(const std::string& 家, const std::string& 版本) {
        目录.write(家 + "/bin/java", "#!/bin/sh\n");
        std::filesystem::permissions(目录 / (家 + "/bin/java"), std::filesystem::perms::owner_all);
        目录.write(家 + "/release", "JAVA_VERSION=\"" + 版本 + "\"\n");
    }
    std::string 程序(const std::string& 家) const {
        return platform::路径_真实路径(目录 / 家) + "/bin/java";
    }

    QMenu* 列表() const { return 找<QMenu>("JAVA列表"); }
    void 打开列表() const {
        QAction* 按钮 = 编("编_JAVA路径")->findChild<QAction*>(QStringLiteral("JAVA列表按钮"));
        ASSERT_NE(按钮, nullptr);
        按钮->trigger();
        ASSERT_TRUE(列表()->isVisible());
    }
    // The entries shown, a disabled one in brackets, separators left out.
    Strings 条目() const {
        Strings 文本;
        for (QAction* a : 列表()->actions()) {
            if (a->isSeparator()) continue;
            std::string t = a->text().toStdString();
            文本.push_back(a->isEnabled() ? t : "[" + t + "]");
        }
        return 文本;
    }
    QAction* 条目(const std::string& 文本) const {
        for (QAction* a : 列表()->actions())
            if (a->text().toStdString() == 文本) return a;
        ADD_FAILURE() << 文本;
        return nullptr;
    }
    bool 列表为(const Strings& 期望) const {
        return 等待直到([&] { return 列表()->isVisible() && 条目() == 期望; });
    }

    std::string 选的目录;
    int 问目录次数 = 0;
};

TEST_F(JAVA列表测试, AnAddedFolderIsSearchedAndPickingFillsTheBoxWhichTheSaveKeeps) {
    打开();
    打开列表();
    ASSERT_TRUE(列表为({"[没有找到Java]", "添加Java文件夹…"})) << testing::PrintToString(条目());

    选的目录 = 目录 / "javas";
    条目("添加Java文件夹…")->trigger();
    const std::string j17 = "17.0.2\t" + 程序("javas/jdk17"),
                      j8 = "1.8.0_251\t" + 程序("javas/jdk8");
    ASSERT_TRUE(列表为({j17, j8, "添加Java文件夹…"})) << testing::PrintToString(条目());
    EXPECT_EQ(问目录次数, 1);
    EXPECT_EQ(键("java目录"), 目录 / "javas");

    // The same folder again, written another way, is not added twice; cancelling adds nothing.
    选的目录 = 目录 / "javas/";
    条目("添加Java文件夹…")->trigger();
    ASSERT_TRUE(等待直到([&] { return 问目录次数 == 2; }));
    ASSERT_TRUE(列表为({j17, j8, "添加Java文件夹…"}));
    选的目录.clear();
    条目("添加Java文件夹…")->trigger();
    ASSERT_TRUE(等待直到([&] { return 问目录次数 == 3; }));
    EXPECT_EQ(键("java目录"), 目录 / "javas");

    打开列表();
    条目(j8)->trigger();
    EXPECT_EQ(文("编_JAVA路径"), 程序("javas/jdk8"));
    EXPECT_EQ(键("java路径"), "");  // nothing is saved before the save
    打开列表();
    EXPECT_TRUE(条目(j8)->isChecked());
    EXPECT_FALSE(条目(j17)->isChecked());
    {  // the open list drawn over the window, as the player sees it
        QPixmap 图 = 窗口->grab();
        QPainter p(&图);
        p.drawPixmap(列表()->pos() - 窗口->pos(), 列表()->grab());
        p.end();
        QDir().mkpath(QStringLiteral(ORV_SCREENSHOT_DIR));
        图.save(QStringLiteral(ORV_SCREENSHOT_DIR "/settings_java_list.png"));
    }
    列表()->hide();

    钮("保存")->click();
    ASSERT_TRUE(已关闭());
    EXPECT_EQ(键("java路径"), 程序("javas/jdk8"));
    EXPECT_EQ(键("java目录"), 目录 / "javas");
}

// The game's own runtimes, downloaded into the game folder, head the list; a half-installed one
// (its version marker not yet written) is not offered.
TEST_F(JAVA列表测试, DownloadedRuntimesShowBeforeTheJavaFound) {
    const std::string 根 = ".minecraft/runtime/java-runtime-delta/linux/";
    目录.write(根 + "java-runtime-delta/bin/java", "#!/bin/sh\n");
    std::filesystem::permissions(目录 / (根 + "java-runtime-delta/bin/java"),
                                 std::filesystem::perms::owner_all);
    目录.write(根 + ".version", "21.0.3\n");
    目录.write(".minecraft/runtime/jre-legacy/linux/jre-legacy/bin/java", "#!/bin/sh\n");
    写键("java目录", 目录 / "javas");
    打开();
    打开列表();
    const std::string 运行时 = 状态.游戏目录 +
                               "/runtime/java-runtime-delta/linux/"
                               "java-runtime-delta/bin/java";
    const std::string 下载的 = "已下载 java-runtime-delta 21.0.3\t" + 运行时;
    ASSERT_TRUE(列表为({下载的, "17.0.2\t" + 程序("javas/jdk17"),
                        "1.8.0_251\t" + 程序("javas/jdk8"), "添加Java文件夹…"}))
        << testing::PrintToString(条目());
    条目(下载的)->trigger();
    EXPECT_EQ(文("编_JAVA路径"), 运行时);
}

// The search never holds the window: the list says it is searching and fills itself while
// open; a folder added meanwhile is searched once the running search ends.
TEST_F(JAVA列表测试, TheSearchRunsBesideTheWindowAndAFolderAddedMeanwhileIsSearchedAfter) {
    // Shared with the worker, which may outlive this frame when an assertion ends the test.
    struct 记录 {
        std::mutex 锁;
        std::vector<Strings> 查找过;
    };
    auto 记 = std::make_shared<记录>();
    std::promise<void> 放行;
    环境.列出JAVA = [记, 可以 = 放行.get_future().share()](const Strings& 用户目录) {
        {
            std::lock_guard 守(记->锁);
            记->查找过.push_back(用户目录);
        }
        可以.wait_for(std::chrono::seconds(5));
        return 只找用户目录(用户目录);
    };
    写键("java目录", " ; ");
    打开();
    打开列表();
    EXPECT_EQ(条目(), (Strings{"[正在查找Java…]", "添加Java文件夹…"}));
    选的目录 = 目录 / "javas/jdk17";
    条目("添加Java文件夹…")->trigger();
    ASSERT_TRUE(等待直到([&] { return 问目录次数 == 1; }));
    EXPECT_EQ(键("java目录"), 目录 / "javas/jdk17");
    EXPECT_EQ(条目(), (Strings{"[正在查找Java…]", "添加Java文件夹…"}));

    放行.set_value();
    ASSERT_TRUE(列表为({"17.0.2\t" + 程序("javas/jdk17"), "添加Java文件夹…"}))
        << testing::PrintToString(条目());
    std::lock_guard 守(记->锁);
    EXPECT_EQ(记->查找过, (std::vector<Strings>{{}, {目录 / "javas/jdk17"}}));
}

}  // namespace
}  // namespace orv::ui::test
