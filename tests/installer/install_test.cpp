// The install actions against a loopback mirror: what lands where, which messages show, and
// that a run cut short or a hostile row or archive leaves nothing behind that lists as a
// version or lies outside its folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "download/part_file.h"
#include "installer/install_fixture.h"
#include "installer/launch_ready.h"
#include "launch/version_list.h"
#include "platform/files.h"
#include "startup/settings.h"

namespace orv::test {
namespace {

using installer::安装结局;
using installer::目录种类;

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(InstallTest, VanillaIsolationOnlyAfterTheFirstLaunch) {
    serve_vanilla("1.0");
    serve_vanilla("1.1");
    // No launch is recorded in the settings yet, so isolation must stay off and the box must not
    // mention it.
    auto first = install(目录种类::原版, "1.0|release|t");
    EXPECT_EQ(first.结局, 安装结局::已安装);
    EXPECT_TRUE(platform::file_exists(game("versions/1.0/1.0.jar")));
    EXPECT_TRUE(platform::file_exists(game("versions/1.0/1.0.json")));
    EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"1.0版本下载已完成\r\n\r\n"});
    设置 cfg(env.配置文件);
    EXPECT_FALSE(cfg.版本隔离("1.0"));

    cfg.置(文本键::版本, "1.0");  // a launch has happened
    // With a version recorded, the same action switches isolation on for 1.1 and changes the box's
    // title and text. cfg was opened before this install, so the check below passes only if it
    // sees what the install stored.
    install(目录种类::原版, "1.1|release|t");
    auto boxes = ui.boxes();
    EXPECT_EQ(boxes.back().文本, "1.1版本下载已完成\r\n并启用了版本隔离\r\n\r\n");
    EXPECT_EQ(boxes.back().标题, "版本隔离已启用 :");
    EXPECT_TRUE(cfg.版本隔离("1.1"));
    // The lists are refilled and the buttons come back after the install.
    auto lines = ui.lines();
    EXPECT_TRUE(contains(lines, "已安装:1.0;1.1;"));
    EXPECT_EQ(lines.back(), "下载EX可用");
    EXPECT_TRUE(contains(lines, "下载EX:下载选中版本"));
}

TEST_F(InstallTest, VanillaCoreThatFailsItsCheckIsNotInstalled) {
    // The client is served, but it does not match the check in its descriptor. A core kept anyway
    // would show up in the version list, so that list must be empty.
    serve_vanilla("1.0", true);
    auto r = install(目录种类::原版, "1.0|release|t");
    EXPECT_EQ(r.结局, 安装结局::失败);
    EXPECT_TRUE(launch::加入版本(env.游戏目录).empty());
    EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"下载过程出现错误,下载失败!"});
}

TEST_F(InstallTest, ForgeWithoutBranchFetchesTheMissingParentFirst) {
    serve_vanilla("1.0");
    serve_forge("1.0-2.0", "1.0-forge2.0", true);
    // The build name comes from the row's first and third fields: 1.0 and 2.0 give 1.0-2.0. The
    // last field is the branch, with the text null for none. Version 1.0 is not installed yet, so
    // this one call must fetch it too.
    auto r = install(目录种类::Forge, "1.0|1.0-latest|2.0|m|null");
    EXPECT_EQ(r.结局, 安装结局::已安装);
    EXPECT_EQ(r.版本, "1.0-forge2.0");
    EXPECT_TRUE(platform::file_exists(game("versions/1.0/1.0.jar")));
    EXPECT_TRUE(platform::file_exists(game("versions/1.0-forge2.0/1.0-forge2.0.json")));
    EXPECT_EQ(
        platform::read_file(game("libraries/net/minecraftforge/forge/1.0-2.0/forge-1.0-2.0.jar")),
        "universal 1.0-2.0");
    EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"1.0-2.0版本的forge已下载完成\r\n\r\n"});
    // The parent's core before the installer.
    std::vector<std::string> downloads;
    // Caption changes are recorded with the prefix 下载EX, so the colon keeps them out and leaves
    // only the runs, in the order they started.
    for (const auto& l : ui.lines())
        if (l.starts_with("下载:")) downloads.push_back(l);
    EXPECT_EQ(downloads, (std::vector<std::string>{"下载:1:1.0", "下载:1:forge 1.0-2.0"}));
    EXPECT_EQ(mirror.gets("/maven/net/minecraftforge/forge/1.0-2.0/forge-1.0-2.0-universal.jar"),
              0);
}

TEST_F(InstallTest, ForgeBranchWithTheUniversalJarFetchedOnItsOwn) {
    serve_vanilla("1.0");
    install(目录种类::原版, "1.0|release|t");
    serve_forge("1.0-2.1-dev", "1.0-forge2.1-dev", false);
    设置(env.配置文件).置(文本键::版本, "1.0");  // after the first launch: isolated
    // The branch is appended in addresses and file names, so 1.0, 2.1 and dev give 1.0-2.1-dev.
    // The message box still names the build without it, as 1.0-2.1.
    auto r = install(目录种类::Forge, "1.0|1.0-dev|2.1|m|dev");
    EXPECT_EQ(r.结局, 安装结局::已安装);
    EXPECT_TRUE(platform::file_exists(game("versions/1.0-forge2.1-dev/1.0-forge2.1-dev.json")));
    EXPECT_TRUE(platform::file_exists(
        game("libraries/net/minecraftforge/forge/1.0-2.1-dev/forge-1.0-2.1-dev.jar")));
    EXPECT_EQ(
        mirror.gets("/maven/net/minecraftforge/forge/1.0-2.1-dev/forge-1.0-2.1-dev-universal.jar"),
        1);
    EXPECT_EQ(ui.box_texts().back(),
              "1.0-2.1版本的forge已下载完成\r\n并启用了版本隔离\r\n\r\n\r\n\r\n");
    EXPECT_EQ(ui.boxes().back().标题, "版本隔离已启用 :");
    EXPECT_TRUE(设置(env.配置文件).版本隔离("1.0-forge2.1-dev"));
}

// The window's close button or Ctrl-C during a download: the one message, nothing unpacked,
// nothing that lists as a version.
TEST_F(InstallTest, AbortedDownloadEndsWithTheOneMessageAndNoHalfVersion) {
    serve_vanilla("1.0");
    serve_forge("1.0-2.0", "1.0-forge2.0", true);
    // Pass 1 cuts off the first run, which fetches the parent 1.0. Pass 2 lets that run through
    // and cuts off the second, which fetches the installer. Both share one game folder, so pass 2
    // works only because pass 1 left no 1.0 behind; otherwise the installer would be run 1 and
    // would not be cut off.
    for (int abort_at : {1, 2}) {
        SCOPED_TRACE(abort_at);
        int runs = 0;
        // The replacement calls this copy and captures the pass's locals by reference, so the
        // original has to be put back before those locals go out of scope.
        auto real = ui.下载;
        // The abort comes after the files arrived: only what follows it decides.
        ui.下载 = [&](download::下载请求& req, std::stop_token stop) {
            bool whole = real(req, stop);
            if (++runs < abort_at) return whole;
            req.下载中断 = true;
            return false;
        };
        auto r = install(目录种类::Forge, "1.0|1.0-latest|2.0|m|null");
        ui.下载 = real;
        EXPECT_EQ(r.结局, 安装结局::已中断);
        EXPECT_EQ(ui.box_texts().back(), "下载过程出现错误,下载失败!");
        EXPECT_FALSE(contains(ui.box_texts(), "1.0-2.0版本的forge 解压失败\r\n\r\n"));
        EXPECT_FALSE(platform::file_exists(installer::工作目录(env.游戏目录) + "/version.json"));
        auto listed = launch::加入版本(env.游戏目录);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), "1.0-forge2.0"), 0);
        // In pass 2 the parent arrived completely before the abort, so 1.0 may rightly be listed;
        // only pass 1 must leave the list empty.
        if (abort_at == 1) {
            EXPECT_TRUE(listed.empty());
        }
    }
}

struct HostileRow {
    目录种类 kind;
    std::string entry;
};

// Rows whose names would leave their folders fetch nothing and write nothing.
TEST_F(InstallTest, HostileRowsInstallNothing) {
    serve_vanilla("1.0");
    install(目录种类::原版, "1.0|release|t");
    // The install above made requests of its own, which would spoil the zero count checked below.
    mirror.reset_counts();
    // The climbing part moves between fields, so checking only the first field would not be
    // enough. The third row, for example, would give the build name 1.0-../../../orv-evil.
    const HostileRow rows[] = {
        {目录种类::原版, "../../orv-evil|release|t"},
        {目录种类::原版, "/tmp/orv-evil|release|t"},
        {目录种类::Forge, "1.0|x|../../../orv-evil|m|null"},
        {目录种类::Forge, "1.0|x|2.0|m|a/../../orv-evil"},
        {目录种类::OptiFine, "1.0|../..|orv-evil"},
        {目录种类::LiteLoader, "1.0|RELEASE|../../../orv-evil"},
        {目录种类::LiteLoader, "../1.0|SNAPSHOT|x"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        auto r = install(row.kind, row.entry);
        EXPECT_EQ(r.结局, 安装结局::失败);
    }
    EXPECT_EQ(mirror.total_gets(), 0);
    EXPECT_EQ(launch::加入版本(env.游戏目录), std::vector<std::string>{"1.0"});
    EXPECT_EQ(ui.box_texts().back(), "下载过程出现错误,下载失败!");
}

// "../", absolute and link entries of an installer are skipped; a version.json that is a link
// is no descriptor.
TEST_F(InstallTest, HostileInstallerArchiveWritesNothingOutsideTheWorkFolder) {
    serve_vanilla("1.0");
    install(目录种类::原版, "1.0|release|t");
    const std::string abs =
        platform::join_path(std::filesystem::temp_directory_path().string(), "orv-evil-absolute");
    const std::string base = "/maven/net/minecraftforge/forge/1.0-3.0/forge-1.0-3.0";
    // The true in the last two entries makes them links, with the text as their target. The
    // climbing names go up one, two and three levels, because each depth would land in a different
    // folder.
    mirror.put(base + "-installer.jar",
               zip_bytes({{"../orv-evil", "x"},
                          {"../../orv-evil", "x"},
                          {"../../../orv-evil", "x"},
                          {abs, "x"},
                          {"version.json", "/etc/passwd", true},
                          {"forge-1.0-3.0-universal.jar", "../../versions", true}}));
    // The first step up only leaves x and returns to the archive's root; the next two climb out of
    // it. Looking at the start of the name would miss that.
    mirror.put(base + "-universal.jar", zip_bytes({{"x/../../../orv-evil", "x"}}));
    auto r = install(目录种类::Forge, "1.0|x|3.0|m|null");
    EXPECT_EQ(r.结局, 安装结局::失败);
    EXPECT_EQ(ui.box_texts().back(), "1.0-3.0版本的forge 解压失败\r\n\r\n");
    EXPECT_EQ(found_outside_work("orv-evil"), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(abs));
    EXPECT_EQ(launch::加入版本(env.游戏目录), std::vector<std::string>{"1.0"});
}

// An old-layout installer whose descriptor inflates beyond what a descriptor can be is no
// descriptor: the unpack-failure message, and no version.
TEST_F(InstallTest, OldInstallerWithAHugeDescriptorIsAnUnpackFailure) {
    serve_vanilla("1.0");
    install(目录种类::原版, "1.0|release|t");
    const std::string base = "/maven/net/minecraftforge/forge/1.0-4.0/forge-1.0-4.0";
    const std::string head = R"({"id":"1.0-forge4.0","inheritsFrom":"1.0","mainClass":"f.Main"})";
    // Spaces after the closing brace are legal JSON, so the descriptor is well formed and only its
    // size, over 1,048,576 bytes, rules it out.
    mirror.put(base + "-installer.jar",
               zip_bytes({{"version.json", head + std::string(1 << 20, ' '), false, 9},
                          {"forge-1.0-4.0-universal.jar", "universal"}}));
    auto r = install(目录种类::Forge, "1.0|x|4.0|m|null");
    EXPECT_EQ(r.结局, 安装结局::失败);
    EXPECT_EQ(ui.box_texts().back(), "1.0-4.0版本的forge 解压失败\r\n\r\n");
    EXPECT_EQ(launch::加入版本(env.游戏目录), std::vector<std::string>{"1.0"});
}

struct ModCase {
    const char* entry;
    bool isolated;
    const char* address;  // below the mirror
    const char* file;     // below the game folder
    const char* message;
};

TEST_F(InstallTest, LiteLoaderAddressesFileNamesAndModsFolders) {
    serve_vanilla("1.0");
    install(目录种类::原版, "1.0|release|t");
    // A snapshot uses its third field, 1.0-SNAPSHOT, for both folder and file name in the address.
    // A release takes the folder from the game version, 1.0, and the file name from the build,
    // 1.0.4. The box joins the first two fields, hence 1.0-RELEASE rather than 1.0.4.
    const ModCase cases[] = {
        {"1.0|SNAPSHOT|1.0-SNAPSHOT", false,
         "/maven/com/mumfrey/liteloader/1.0-SNAPSHOT/liteloader-1.0-SNAPSHOT.jar",
         "mods/liteloader-1.0-SNAPSHOT.jar", "1.0-SNAPSHOT版本的Liteloader已下载至"},
        {"1.0|RELEASE|1.0.4", true, "/maven/com/mumfrey/liteloader/1.0/liteloader-1.0.4.jar",
         "versions/1.0/mods/liteloader-1.0.4.jar", "1.0-RELEASE版本的Liteloader已下载至"},
    };
    for (const ModCase& c : cases) {
        SCOPED_TRACE(c.entry);
        // Isolation picks the target, the shared mods folder when off and versions/1.0/mods when
        // on, so it must be stored before the install runs.
        设置(env.配置文件).置版本隔离("1.0", c.isolated);
        mirror.put(c.address, "mod");
        auto r = install(目录种类::LiteLoader, c.entry);
        EXPECT_EQ(r.结局, 安装结局::已安装);
        EXPECT_EQ(platform::read_file(game(c.file)), "mod");
        std::string folder = game(c.file).substr(0, game(c.file).rfind('/'));
        EXPECT_EQ(ui.box_texts().back(), c.message + folder + "\r\n\r\n");
    }
}

TEST_F(InstallTest, OptiFineNeedsTheGameVersionAndMovesItsJar) {
    mirror.redirect("/optifine/1.0/HD_U/A1", "/files/OptiFine_1.0_HD_U_A1.jar");
    mirror.put("/files/OptiFine_1.0_HD_U_A1.jar", "optifine");
    // The jar is already on the mirror, so only the missing game version stops this install. The
    // zero download count shows that this is checked before a download starts.
    auto refused = install(目录种类::OptiFine, "1.0|HD_U|A1");
    EXPECT_EQ(refused.结局, 安装结局::失败);
    EXPECT_EQ(ui.box_texts().back(), "请先下载1.0版本的Forge后再安装。\r\n\r\n");
    EXPECT_EQ(ui.downloads(), 0);

    serve_vanilla("1.0");
    install(目录种类::原版, "1.0|release|t");
    auto r = install(目录种类::OptiFine, "1.0|HD_U|A1");
    EXPECT_EQ(r.结局, 安装结局::已安装);
    EXPECT_EQ(platform::read_file(game("mods/OptiFine_1.0_HD_U_A1.jar")), "optifine");
    EXPECT_EQ(ui.box_texts().back(), "OptiFine_1.0_HD_U_A1已下载至" + game("mods") + "\r\n\r\n");
    // A jar that did not arrive is not reported as downloaded.
    auto missing = install(目录种类::OptiFine, "1.0|HD_U|B2");
    EXPECT_EQ(missing.结局, 安装结局::失败);
    EXPECT_EQ(ui.box_texts().back(), "下载过程出现错误,下载失败!");
}

// What the command line's install checks before it reports success.
TEST_F(InstallTest, LaunchReadinessNamesWhatIsMissingUntilTheLibrariesArrive) {
    const std::string lib = "/maven/org/x/lib/1/lib-1.jar";
    mirror.put(lib, "lib");
    mirror.put("/versions/1.0/client", "client");
    // The size 3 is the length of the text lib, and the sha1 is computed from the same bytes, so
    // the library passes its check when it is fetched later.
    mirror.put("/versions/1.0/json",
               R"({"id":"1.0","mainClass":"net.Main","libraries":[{"name":"org.x:lib:1",)"
               R"("downloads":{"artifact":{"path":"org/x/lib/1/lib-1.jar","url":")" +
                   mirror.base() + lib + R"(","sha1":")" + download::数据SHA1("lib") +
                   R"(","size":3}}}]})");
    EXPECT_NE(installer::启动缺少(env, "1.0"), "");  // not installed
    install(目录种类::原版, "1.0|release|t");
    // The install brings the client and the descriptor but not the libraries, so the answer counts
    // one missing file and gives its full path.
    EXPECT_EQ(installer::启动缺少(env, "1.0"),
              "缺少 1 个支持库文件，第一个: " + game("libraries/org/x/lib/1/lib-1.jar"));
    EXPECT_TRUE(installer::补全支持库(ui, env, "1.0", {}));
    EXPECT_EQ(installer::启动缺少(env, "1.0"), "");
}

TEST_F(InstallTest, LegacyGameAloneIsTheOneInstalledEntry) {
    // There is no version descriptor here, only the old jar in bin. Comparing the whole record
    // shows that the refill reports this single entry and nothing else.
    run.write(".minecraft/bin/minecraft.jar", "jar");
    installer::加入资源版本(ui, env.游戏目录);
    EXPECT_EQ(ui.lines(), std::vector<std::string>{"已安装:1.5及以前的版本;"});
}

}  // namespace
}  // namespace orv::test
