// The pre-launch file check with a scripted download window.
#include <gtest/gtest.h>

#include <cstdio>
#include "download/part_file.h"

#include "launch/pre_launch_check.h"
#include "launch/recording_ui.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace orv::launch {
namespace {

// The base has a path of its own, so the expected addresses also show that "/mirror" is kept when
// a file's path is appended. The window is scripted, so nothing is asked of this address.
constexpr const char* kMirror = "http://127.0.0.1:1/mirror";

// A case writes descriptors below dir, sets ui.下载 to play the download window, runs the check and
// then reads what ui recorded. When ui.下载 is left unset, the window is counted but brings no file.
struct CheckTest : ::testing::Test {
    test::TempFolder dir;
    test::RecordingUi ui;
    检查环境 env;
    // One inner list for each call of the asset download, holding the index id and then its
    // address.
    std::vector<std::vector<std::string>> asset_calls;

    void SetUp() override {
        env.游戏目录 = dir / ".minecraft";
        env.当前版本 = "forge";
        env.端点 = support::default_endpoints();
        env.端点.mirror = kMirror;
        // Only records the call. The lambda keeps a pointer to the fixture, which also owns env,
        // so it can't outlive what it writes to.
        env.资源下载 = [this](const std::vector<std::string>& info) {
            asset_calls.push_back(info);
        };
    }
    // Writes the descriptor alone. The client jar then counts as missing, so a case that wants
    // only its libraries reported uses installed() instead.
    void version(const std::string& name, const std::string& json) {
        dir.write(".minecraft/versions/" + name + "/" + name + ".json", json);
    }
    std::string lib(const std::string& rel) { return dir / (".minecraft/libraries/" + rel); }
    // A version whose game is there: its client jar beside the descriptor.
    void installed(const std::string& name, const std::string& json) {
        version(name, json);
        dir.write(".minecraft/versions/" + name + "/" + name + ".jar", "jar");
    }
};

TEST_F(CheckTest, CompleteVersionOpensNothing) {
    installed("forge", R"({"id":"forge","libraries":[{"name":"a.b:c:1.0"}]})");
    dir.write(".minecraft/libraries/a/b/c/1.0/c-1.0.jar", "jar");
    EXPECT_TRUE(检查文件(ui, env));
    // The list is compared in order: assets are checked before libraries, and no third progress
    // text appears when nothing is missing.
    EXPECT_EQ(ui.以("进度:"), (std::vector<std::string>{"进度:检查资源文件", "进度:检查支持库"}));
    EXPECT_EQ(ui.下载次数, 0);
}

// The third library is allowed on windows only, so it must not be queued here although its file is
// missing as well.
TEST_F(CheckTest, MissingLibrariesAndNativesAreFetchedAsKindTwo) {
    installed("forge", R"({"id":"forge","libraries":[
        {"name":"a.b:c:1.0"},
        {"name":"n.x:nat:2","natives":{"linux":"natives-linux"}},
        {"name":"r.s:win:1","rules":[{"action":"allow","os":{"name":"windows"}}]}]})");
    // The wanted fields are copied out inside the callback because they are compared after the
    // check has returned.
    download::下载请求 seen;
    ui.下载 = [&](download::下载请求& r, std::stop_token) {
        seen.下载地址表 = r.下载地址表;
        seen.下载路径表 = r.下载路径表;
        seen.下载目录 = r.下载目录;
        seen.下载类型 = r.下载类型;
    };
    // The scripted window brings no file but doesn't set 下载中断 either, and the check still returns
    // true: only an interrupted library download stops the launch here.
    EXPECT_TRUE(检查文件(ui, env));
    EXPECT_EQ(ui.以("下载:"), (std::vector<std::string>{"下载:2"}));
    EXPECT_EQ(seen.下载类型, download::下载种类::支持库);  // a window of no owner
    EXPECT_TRUE(seen.下载目录.empty());
    // Natives are queued ahead of plain libraries, although the descriptor names a.b:c first.
    EXPECT_EQ(seen.下载路径表, (std::vector<std::string>{lib("n/x/nat/2/nat-2-natives-linux.jar"),
                                                         lib("a/b/c/1.0/c-1.0.jar")}));
    ASSERT_EQ(seen.下载地址表.size(), 2u);
    // Addresses and paths are parallel lists, so index 1 is the same library in both.
    EXPECT_EQ(seen.下载地址表[1], std::string(kMirror) + "/maven/a/b/c/1.0/c-1.0.jar");
    EXPECT_TRUE(ui.有("进度:下载支持库"));
}

// Java must never start without the game's own classes: the jar the launch will run from is
// checked like a library (present, of the size "downloads.client" gives) and fetched with them.
TEST_F(CheckTest, TheClientJarIsFetchedWhenMissingOrOfAnotherSize) {
    // Size 3 is the length of "jar", the content used below, so "jar!" with its four bytes is
    // refused. No SHA-1 is given, so only the size decides.
    const std::string client =
        R"("downloads":{"client":{"size":3,"url":"https://launcher.mojang.com/v1/objects/ab/client.jar"}})";
    // The official address the descriptor names is fetched in its mirror form.
    const std::string mirrored = std::string(kMirror) + "/v1/objects/ab/client.jar";
    struct Case {
        const char* what;
        std::string chosen, child, parent;  // parent empty: no parent
        const char* jar_on_disk;            // "name=content", or nullptr
        const char* fetched;                // the jar queued, or nullptr
        std::string address;
    } cases[] = {
        {"a missing jar, its address from the descriptor", "v", R"({"id":"v",)" + client + "}", "",
         nullptr, "versions/v/v.jar", mirrored},
        {"a jar of another size", "v", R"({"id":"v",)" + client + "}", "", "v=jar!",
         "versions/v/v.jar", mirrored},
        {"a jar of the named size", "v", R"({"id":"v",)" + client + "}", "", "v=jar", nullptr, ""},
        {"a loader over its game: the game's jar", "fabric", R"({"inheritsFrom":"1.20.1"})",
         R"({"id":"1.20.1",)" + client + "}", nullptr, "versions/1.20.1/1.20.1.jar", mirrored},
        {"a jar named by \"jar\", from the mirror's core", "forge",
         R"({"inheritsFrom":"1.7.10","jar":"1.7.10"})", R"({"id":"1.7.10"})", nullptr,
         "versions/1.7.10/1.7.10.jar", std::string(kMirror) + "/versions/1.7.10/client"},
        {"the loader's own jar is there", "fabric", R"({"inheritsFrom":"1.20.1"})",
         R"({"id":"1.20.1",)" + client + "}", "fabric=anything", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder run;
        auto put = [&](const std::string& name, const std::string& ext, const std::string& text) {
            run.write(".minecraft/versions/" + name + "/" + name + ext, text);
        };
        put(c.chosen, ".json", c.child);
        // The parent's folder name isn't in the row: "forge" sits over 1.7.10, and the other rows
        // with a parent over 1.20.1.
        if (!c.parent.empty()) put(c.chosen == "forge" ? "1.7.10" : "1.20.1", ".json", c.parent);
        if (c.jar_on_disk) {
            std::string entry = c.jar_on_disk;
            // Splits at the first "=": "v=jar!" writes versions/v/v.jar with the text "jar!".
            put(entry.substr(0, entry.find('=')), ".jar", entry.substr(entry.find('=') + 1));
        }
        // Asked directly, without the window, so the rows see the list of missing files before
        // anything tries to fetch them.
        auto r = 检查支持库(run / ".minecraft", env.端点, c.chosen);
        if (!c.fetched) {
            // In the last row fabric.jar holds eight bytes and still passes: the size 3 belongs to
            // the parent's jar and isn't applied to the loader's own.
            EXPECT_EQ(r.结果, 支持库检查结果::完整);
            continue;
        }
        // Both of these assert rather than expect, because the lines after them read the first
        // missing entry.
        ASSERT_EQ(r.结果, 支持库检查结果::缺少支持库);
        ASSERT_EQ(r.缺少.size(), 1u);
        EXPECT_EQ(r.缺少[0].路径, run / (".minecraft/" + std::string(c.fetched)));
        EXPECT_EQ(r.缺少[0].地址, c.address);
        // The size travels with the queued file only if a descriptor gives it. The 1.7.10
        // descriptor has no "downloads", so its jar is queued without one.
        EXPECT_EQ(r.缺少[0].校验.大小,
                  c.address == mirrored ? std::optional<std::uint64_t>(3) : std::nullopt);
    }
}

// Two transfers to one path would write over each other: a file named twice is asked once.
TEST_F(CheckTest, AFileTheChainNamesTwiceIsFetchedOnce) {
    // Both versions get their client jars, so only library files can be missing. Four entries in
    // the chain name just two paths: a.b:c once in each version, and the native twice in the
    // parent.
    installed("loader", R"({"inheritsFrom":"game","libraries":[{"name":"a.b:c:1.0"}]})");
    installed("game", R"({"libraries":[{"name":"a.b:c:1.0"},
        {"name":"n.x:nat:2","natives":{"linux":"natives-linux"}},
        {"name":"n.x:nat:2","natives":{"linux":"natives-linux"}}]})");
    auto r = 检查支持库(dir / ".minecraft", env.端点, "loader");
    std::vector<std::string> paths;
    for (const auto& item : r.缺少) paths.push_back(item.路径);
    EXPECT_EQ(paths, (std::vector<std::string>{lib("n/x/nat/2/nat-2-natives-linux.jar"),
                                               lib("a/b/c/1.0/c-1.0.jar")}));
}

// This version has no folder or descriptor below versions; bin/minecraft.jar alone is enough for
// it to count as complete.
TEST_F(CheckTest, TheLegacyGameAsksForNoClientJar) {
    dir.write(".minecraft/bin/minecraft.jar", "legacy");
    auto r = 检查支持库(dir / ".minecraft", env.端点, "1.5及以前的版本");
    EXPECT_EQ(r.结果, 支持库检查结果::完整);
}

TEST_F(CheckTest, AbortedLibraryDownloadStopsWithTheButtonReset) {
    version("forge", R"({"id":"forge","libraries":[{"name":"a.b:c:1.0"}]})");
    // This flag is how the window tells that it was closed before the end; without it the check
    // would go on to the launch.
    ui.下载 = [](download::下载请求& r, std::stop_token) { r.下载中断 = true; };
    EXPECT_FALSE(检查文件(ui, env));
    // Only the last two records matter: the start button is enabled again, then the progress is
    // hidden. Earlier progress texts may change without breaking the test.
    auto tail = std::vector<std::string>(ui.记录.end() - 2, ui.记录.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"按钮:启动游戏:1", "隐藏进度"}));
}

// The first pass finds no descriptor for 1.0 and opens the window for the core. The check then
// renames the delivered client.jar to 1.0.jar, refreshes the version list and starts again, and
// the second pass finds the child's library missing.
TEST_F(CheckTest, MissingParentIsFetchedRenamedAndCheckedAgain) {
    version("forge", R"({"id":"forge","inheritsFrom":"1.0","libraries":[{"name":"a.b:c:1.0"}]})");
    ui.下载 = [&](download::下载请求& r, std::stop_token) {
        if (r.下载类型 == download::下载种类::原版核心) {  // owned by the main window
            EXPECT_EQ(r.下载名称, "1.0");
            // The folder ends in a slash, so file names can be appended to it as they are.
            EXPECT_EQ(r.下载目录, dir / ".minecraft/versions/1.0/");
            EXPECT_TRUE(r.下载地址表.empty()) << "the window adds the core's two addresses";
            dir.write(".minecraft/versions/1.0/client.jar", "core");
            // The delivered descriptor names itself as its parent, so the second pass must also
            // end a chain that loops on one version.
            version("1.0", R"({"id":"1.0","inheritsFrom":"1.0"})");
        } else {
            // Only now, on the second pass, do the child's libraries follow.
            EXPECT_EQ(r.下载类型, download::下载种类::支持库);
            dir.write(".minecraft/libraries/a/b/c/1.0/c-1.0.jar", "jar");
        }
    };
    EXPECT_TRUE(检查文件(ui, env));
    EXPECT_EQ(ui.以("下载:"), (std::vector<std::string>{"下载:4", "下载:2"}));
    EXPECT_EQ(platform::read_file(dir / ".minecraft/versions/1.0/1.0.jar").value_or(""), "core");
    EXPECT_FALSE(platform::file_exists(dir / ".minecraft/versions/1.0/client.jar"));
    EXPECT_TRUE(ui.有("刷新版本列表"));
    EXPECT_EQ(ui.以("进度:检查资源文件").size(), 2u);
}

// An interrupted core download is not tried again: the check returns false at once, with the start
// button enabled and the version list left alone.
TEST_F(CheckTest, ClosedParentDownloadStops) {
    version("forge", R"({"id":"forge","inheritsFrom":"1.0"})");
    ui.下载 = [](download::下载请求& r, std::stop_token) { r.下载中断 = true; };
    EXPECT_FALSE(检查文件(ui, env));
    EXPECT_TRUE(ui.有("按钮:启动游戏:1"));
    EXPECT_FALSE(ui.有("刷新版本列表"));
}

TEST_F(CheckTest, ParentThatNeverArrivesStopsAfterABoundedNumberOfPasses) {
    version("forge", R"({"id":"forge","inheritsFrom":"1.0"})");
    EXPECT_FALSE(检查文件(ui, env));
    // The window delivers nothing, so each pass finds the parent missing again until the limit in
    // env is reached. Without that limit the check would never return.
    EXPECT_EQ(ui.下载次数, env.原版核心最多尝试);
    // After the last pass the button reads 重新启动, not 启动游戏 as it does after an interrupted
    // download, and the message box names the parent that is missing.
    EXPECT_TRUE(ui.有("按钮:重新启动:1"));
    ASSERT_FALSE(ui.信息框记录.empty());
    EXPECT_NE(ui.信息框记录.back().文本.find("1.0"), std::string::npos);
}

TEST_F(CheckTest, ParentDescriptorWithoutItsJarIsNotKept) {
    version("forge", R"({"id":"forge","inheritsFrom":"1.0"})");
    // Delivers the descriptor without client.jar. If it stayed on disk, the next pass would find
    // the parent present and go on without its core.
    ui.下载 = [&](download::下载请求&, std::stop_token) { version("1.0", R"({"id":"1.0"})"); };
    EXPECT_FALSE(检查文件(ui, env));
    // Every pass fetched again instead of launching a game without its core.
    EXPECT_EQ(ui.下载次数, env.原版核心最多尝试);
    EXPECT_FALSE(platform::file_exists(dir / ".minecraft/versions/1.0/1.0.json"));
    EXPECT_FALSE(ui.有("进度:检查native"));
}

// The core arrives as "client.jar" beside its descriptor; it takes the jar's name only when it
// matches the size and SHA-1 that descriptor gives, and a descriptor that is no JSON is not
// kept either: every later pass fetches both again until the bounded passes run out.
TEST_F(CheckTest, ParentCoreIsKeptOnlyWhenItMatchesItsDescriptor) {
    // The four leading bytes are joined to the text at run time; in a single literal the escape
    // \x04 would take the "c" of "core" as another hex digit.
    const std::string core = std::string("PK\x03\x04", 4) + "core classes";
    const std::string described = R"({"id":"1.0","downloads":{"client":{"sha1":")" +
                                  download::数据SHA1(core) + R"(","size":)" +
                                  std::to_string(core.size()) + "}}}";
    struct Case {
        const char* what;
        std::string jar, descriptor;
        // Decides all the expectations of the row: the result of the check, one window or the full
        // number of passes, and whether the jar and descriptor remain.
        bool kept;
    } cases[] = {
        {"the right core", core, described, true},
        {"HTML for the core", "<html><body>sign in</body></html>", described, false},
        {"HTML for the descriptor", core, "<html><body>sign in</body></html>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder run;
        // A recorder for each row starts its window count at zero, while env is shared and only
        // pointed at the new folder.
        test::RecordingUi seen;
        env.游戏目录 = run / ".minecraft";
        run.write(".minecraft/versions/forge/forge.json", R"({"id":"forge","inheritsFrom":"1.0"})");
        // Runs once in each pass and writes the same two files again, so a bad pair is refused
        // every time and not just the first.
        seen.下载 = [&](download::下载请求&, std::stop_token) {
            run.write(".minecraft/versions/1.0/client.jar", c.jar);
            run.write(".minecraft/versions/1.0/1.0.json", c.descriptor);
        };
        EXPECT_EQ(检查文件(seen, env), c.kept);
        EXPECT_EQ(seen.下载次数, c.kept ? 1 : env.原版核心最多尝试);
        std::string folder = run / ".minecraft/versions/1.0/";
        EXPECT_EQ(platform::read_file(folder + "1.0.jar").value_or("<none>"),
                  c.kept ? core : "<none>");
        EXPECT_EQ(platform::file_exists(folder + "1.0.json"), c.kept);
        // Gone in every row: renamed to 1.0.jar when it was right, removed when the pair was
        // refused.
        EXPECT_FALSE(platform::file_exists(folder + "client.jar"));
    }
}

// forge inherits from b and b from forge. The test passes by returning at all; a walk that didn't
// remember the versions it had visited would never end.
TEST_F(CheckTest, InheritanceCycleEnds) {
    version("forge", R"({"id":"forge","inheritsFrom":"b"})");
    version("b", R"({"id":"b","inheritsFrom":"forge"})");
    EXPECT_TRUE(检查文件(ui, env));
}

TEST_F(CheckTest, MissingAssetIndexAsksWithCountdownAndFetchesOnYes) {
    version("forge", R"({"id":"forge","assetIndex":{"id":"5","url":"https://x/5.json"}})");
    EXPECT_TRUE(检查文件(ui, env));  // unanswered: the default button
    // Exactly one question, although the client jar is missing too: libraries and jars are fetched
    // without asking.
    ASSERT_EQ(ui.信息框记录.size(), 1u);
    const auto& q = ui.信息框记录[0];
    EXPECT_EQ(q.标题, "缺少资源文件 :");
    EXPECT_EQ(q.文本, "资源文件丢失,是否需要下载?");
    EXPECT_EQ(q.按钮, (std::vector<std::string>{"是 ", "否"}));
    EXPECT_EQ(q.倒计时秒, 5);
    // The id and address reach the asset download as the descriptor gives them, the address not
    // moved to the mirror.
    ASSERT_EQ(asset_calls.size(), 1u);
    EXPECT_EQ(asset_calls[0], (std::vector<std::string>{"5", "https://x/5.json"}));
    EXPECT_TRUE(ui.有("进度:下载资源文件"));
}

TEST_F(CheckTest, AnsweringNoSkipsTheAssets) {
    version("forge", R"({"id":"forge","assetIndex":{"id":"5","url":"https://x/5.json"}})");
    // Answers count the buttons from 1, so 2 is "否".
    ui.回答 = {2};
    EXPECT_TRUE(检查文件(ui, env));
    EXPECT_TRUE(asset_calls.empty());
    EXPECT_TRUE(ui.有("进度:检查支持库"));
}

// "assets" gives a name but no address to fetch an index from, so the box has a single button and
// no download follows. Once legacy.json exists, even with no objects in it, nothing is asked.
TEST_F(CheckTest, OldFormatOnlyWarnsAndPresentIndexAsksNothing) {
    version("forge", R"({"id":"forge","assets":"legacy"})");
    EXPECT_TRUE(检查文件(ui, env));
    ASSERT_EQ(ui.信息框记录.size(), 1u);
    EXPECT_EQ(ui.信息框记录[0].按钮, (std::vector<std::string>{"确定"}));
    EXPECT_TRUE(asset_calls.empty());

    dir.write(".minecraft/assets/indexes/legacy.json", "{}");
    // A new recorder, since the first one still holds the box from the run above.
    test::RecordingUi quiet;
    EXPECT_TRUE(检查文件(quiet, env));
    EXPECT_TRUE(quiet.信息框记录.empty());
}

// A present index whose objects are not all on disk (a download cut short) gets the same
// question as a missing index, for hashed and for name-stored objects; a damaged index too.
TEST_F(CheckTest, PresentIndexWithMissingObjectsAsks) {
    // Forty characters, the length of a SHA-1 in hex. A hashed object lies in a folder named by
    // its first two characters, so h1 is expected at objects/aa/ followed by the whole hash.
    const std::string h1(40, 'a'), h2(40, 'b');
    const std::string index = R"({"objects": {"x/one.ogg": {"hash": ")" + h1 +
                              R"(", "size": 1}, "y/two.ogg": {"hash": ")" + h2 +
                              R"(", "size": 1}}})";
    struct Case {
        std::string id, text;
        // Empty for the damaged index, which has no complete state to try first.
        std::vector<std::string> objects;  // below .minecraft/assets
    };
    // The index text is the same in the first two rows; the id "legacy" alone makes the objects be
    // looked for under their names directly below assets.
    const std::vector<Case> cases = {
        {"5", index, {"objects/aa/" + h1, "objects/bb/" + h2}},
        {"legacy", index, {"x/one.ogg", "y/two.ogg"}},
        {"cut", R"({"objects": {"x/one.ogg": {"hash": ")", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        env.当前版本 = "v" + c.id;
        version(env.当前版本, R"({"id":"v)" + c.id + R"(","assetIndex":{"id":")" + c.id +
                                  R"(","url":"https://x/i.json"}})");
        dir.write(".minecraft/assets/indexes/" + c.id + ".json", c.text);
        for (const auto& o : c.objects) dir.write(".minecraft/assets/" + o, "o");
        if (!c.objects.empty()) {
            test::RecordingUi quiet;
            EXPECT_TRUE(检查文件(quiet, env));
            EXPECT_TRUE(quiet.信息框记录.empty()) << "every object is there";
            // Takes away one of the two objects, so a single gap is enough to bring the question
            // back.
            std::remove((dir / (".minecraft/assets/" + c.objects.back())).c_str());
        }
        test::RecordingUi asked;
        // The list belongs to the fixture and would otherwise still hold the previous row's call.
        asset_calls.clear();
        EXPECT_TRUE(检查文件(asked, env));
        ASSERT_EQ(asked.信息框记录.size(), 1u);
        EXPECT_EQ(asked.信息框记录[0].文本, "资源文件丢失,是否需要下载?");
        EXPECT_EQ(asked.信息框记录[0].倒计时秒, 5);
        EXPECT_EQ(asset_calls, (std::vector<std::vector<std::string>>{{c.id, "https://x/i.json"}}));
        EXPECT_TRUE(asked.有("进度:下载资源文件"));
    }
}

// Each text is an address and a path joined by "|". Of the four, "no-bar" is refused when it is
// read, and the NULL entry for org/other is dropped when the request is filled, so two downloads
// remain.
TEST(LibraryDownloadLists, NullAddressRuleAndChecksStayWithTheirEntries) {
    download::下载请求 r;
    auto sized = [](std::uint64_t n) { return download::文件校验{n, ""}; };
    std::vector<支持库下载项> missing;
    // The sizes 1 to 4 serve as labels: they show which check ended up beside which download.
    for (auto [text, size] :
         {std::pair{"http://a/x.jar|/g/libraries/x.jar", 1}, std::pair{"no-bar", 2},
          std::pair{"NULL|/g/libraries/net/minecraftforge/forge/1/forge-1.jar", 3},
          std::pair{"NULL|/g/libraries/org/other/2/other-2.jar", 4}}) {
        auto item = 支持库下载项_取自(text, sized(static_cast<std::uint64_t>(size)));
        EXPECT_EQ(item.has_value(), std::string_view(text) != "no-bar") << text;
        if (item) missing.push_back(*item);
    }
    support::Endpoints endpoints;
    endpoints.mirror = "http://m";
    填入支持库下载(missing, endpoints, r);
    ASSERT_EQ(r.校验表.size(), 2u);
    EXPECT_EQ(r.校验表[0].大小, 1u);
    // Size 3 in second place shows that the checks moved up together with their addresses and
    // paths. A table filled by input order would pair a file with another file's size.
    EXPECT_EQ(r.校验表[1].大小, 3u);
    // For the forge entry NULL is replaced by an address made from its path: what follows
    // /libraries/ is appended to the mirror's /maven/.
    EXPECT_EQ(r.下载地址表,
              (std::vector<std::string>{"http://a/x.jar",
                                        "http://m/maven/net/minecraftforge/forge/1/forge-1.jar"}));
    EXPECT_EQ(r.下载路径表,
              (std::vector<std::string>{"/g/libraries/x.jar",
                                        "/g/libraries/net/minecraftforge/forge/1/forge-1.jar"}));
}

}  // namespace
}  // namespace orv::launch
