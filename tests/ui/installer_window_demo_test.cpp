// The whole install road through the installer window on the demo mirror: vanilla, Forge,
// OptiFine and both LiteLoader builds from an empty run folder, the installed lists after each,
// the Forge version ready to launch, and the assets of a version through "更新".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "demo_names.h"
#include "installer/launch_ready.h"
#include "mirror_server.h"
#include "platform/files.h"
#include "run_folder.h"
#include "ui/support/installer_fixture.h"
#include "ui/support/ui_wait.h"

namespace orv::ui::test {
namespace {

class InstallerWindowDemo : public InstallerWindowTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(mirror.start(), "");
        use_mirror(mirror.base_url());
        env.端点.mirror_api = mirror.base_url();
        env.JAVA路径 = orv::demo::find_system_java();  // as start-up finds it
        options.端点 = env.端点;
    }

    // The texts of the message boxes shown since the last call.
    std::vector<std::string> new_boxes() {
        std::vector<std::string> out;
        auto seen = responder.见到的();
        for (size_t i = boxes_read_; i < seen.size(); ++i) out.push_back(seen[i].文本);
        boxes_read_ = seen.size();
        return out;
    }

    orv::demo::DemoMirror mirror{orv::demo::default_mirror_options()};
    size_t boxes_read_ = 0;
};

TEST_F(InstallerWindowDemo, InstallsEveryKindAndCompletesAssets) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(wait_idle());
    EXPECT_TRUE(installed().isEmpty());

    ASSERT_TRUE(install_row(1));  // demo-1.0
    EXPECT_EQ(new_boxes(), std::vector<std::string>{"demo-1.0版本下载已完成\r\n\r\n"});
    EXPECT_EQ(installed(), QStringList{QStringLiteral("demo-1.0")});

    ASSERT_TRUE(choose_catalogue("Forge单选"));
    ASSERT_TRUE(install_row(1));  // 1.0.0, no branch
    EXPECT_EQ(new_boxes(), std::vector<std::string>{"demo-1.0-1.0.0版本的forge已下载完成\r\n\r\n"});
    EXPECT_TRUE(platform::file_exists(
        game("libraries/net/minecraftforge/forge/demo-1.0-1.0.0/forge-demo-1.0-1.0.0.jar")));
    EXPECT_EQ(installed(),
              (QStringList{QStringLiteral("demo-1.0"), QStringLiteral("demo-1.0-forge1.0.0")}));

    ASSERT_TRUE(choose_catalogue("Opt单选"));
    ASSERT_TRUE(install_row(1));
    const std::string mods = game("mods");
    EXPECT_EQ(new_boxes(),
              std::vector<std::string>{"OptiFine_demo-1.0_HD_U_A1已下载至" + mods + "\r\n\r\n"});
    EXPECT_TRUE(platform::file_exists(mods + "/OptiFine_demo-1.0_HD_U_A1.jar"));

    ASSERT_TRUE(choose_catalogue("Lite单选"));
    ASSERT_TRUE(install_row(1));  // the SNAPSHOT build
    ASSERT_TRUE(install_row(2));  // the release build
    EXPECT_EQ(new_boxes(), (std::vector<std::string>{
                               "demo-1.0-SNAPSHOT版本的Liteloader已下载至" + mods + "\r\n\r\n",
                               "demo-1.0-RELEASE版本的Liteloader已下载至" + mods + "\r\n\r\n"}));
    EXPECT_TRUE(platform::file_exists(mods + "/liteloader-demo-1.0-SNAPSHOT.jar"));
    EXPECT_TRUE(platform::file_exists(mods + "/liteloader-demo-1.0.2.jar"));

    ASSERT_FALSE(main_lists.empty());
    EXPECT_EQ(main_lists.back(), (std::vector<std::string>{"demo-1.0", "demo-1.0-forge1.0.0"}));

    // The Forge version launches once the file check has fetched its libraries.
    ASSERT_TRUE(installer::补全支持库(entry, env, "demo-1.0-forge1.0.0", {}));
    EXPECT_EQ(installer::启动缺少(env, "demo-1.0-forge1.0.0"), "");

    // "更新" completes the assets of the version chosen in `资源`.
    find<QComboBox>("资源")->setCurrentIndex(0);
    button("更新")->click();
    ASSERT_TRUE(等待直到([&] { return !window->工作中(); }, 20000));
    ASSERT_TRUE(wait_idle());
    EXPECT_EQ(button("更新")->text(), QStringLiteral("更新资源文件"));
    EXPECT_TRUE(platform::file_exists(game("assets/indexes/demo.json")));
    EXPECT_TRUE(new_boxes().empty());
}

// The newer loaders through the drop-down for the demo game version: each installs (the
// processor installers run their Java program; the loaders install the game version first) and
// joins the installed lists.
TEST_F(InstallerWindowDemo, InstallsTheNewerLoadersForTheChosenGameVersion) {
    env.端点.quilt_meta = mirror.base_url() + std::string(orv::demo::kQuiltMetaPrefix);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(wait_idle());
    EXPECT_EQ(find<QComboBox>("游戏版本")->currentText(), QStringLiteral("demo-1.0"));
    const struct {
        const char* loader;
        std::string box, version;
    } kinds[] = {
        {"Fabric", "fabric-loader-demo-0.1-demo-1.0版本下载已完成\r\n\r\n",
         "fabric-loader-demo-0.1-demo-1.0"},
        {"Quilt", "quilt-loader-demo-0.2-demo-1.0版本下载已完成\r\n\r\n",
         "quilt-loader-demo-0.2-demo-1.0"},
        {"新版Forge", "demo-1.0-forge-2.0.0版本已安装完成\r\n\r\n", "demo-1.0-forge-2.0.0"},
        {"NeoForge", "neoforge-3.0.0版本已安装完成\r\n\r\n", "neoforge-3.0.0"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.loader);
        ASSERT_TRUE(choose_loader(k.loader));
        ASSERT_TRUE(install_row(1));
        EXPECT_EQ(new_boxes(), std::vector<std::string>{k.box});
        EXPECT_TRUE(installed().contains(QString::fromStdString(k.version)));
        ASSERT_TRUE(installer::补全支持库(entry, env, k.version, {}));
        EXPECT_EQ(installer::启动缺少(env, k.version), "");
    }
}

}  // namespace
}  // namespace orv::ui::test
