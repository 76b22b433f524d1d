/*
 * Checks how a version descriptor's library entries turn into file paths, download requests and
 * the class path. The fixture parses one JSON entry through the real descriptor parser, and the
 * tests hand the result to 库文件 or, for natives, 原生库文件. With true these give the path on disk even
 * if the file is absent; with false they give "address|path" for a file to fetch, or an empty
 * string when nothing is to be fetched. The last test instead reads a child and its parent from
 * disk and checks the merged lists.
 */
#include "launch/libraries.h"

#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "platform/files.h"

namespace orv::launch {
namespace {

using Strings = std::vector<std::string>;

// Member order matters: env is built from g's folder and keeps a pointer to ep, so both must be
// declared before it.
struct LibraryTest : ::testing::Test {
    test::GameFolder g;
    support::Endpoints ep = test::test_endpoints();
    库环境 env{g.game + "/libraries", &ep, true};
    文件检查器 check;

    // Wraps the text in a descriptor with a single library. at(0) throws if the parser dropped the
    // entry, so the malformed entries below must survive parsing and be refused later, when their
    // path is asked for.
    库条目 entry(std::string_view json_text) {
        auto d = 解析版本描述("v", R"({"libraries":[)" + std::string(json_text) + "]}");
        return d.库.at(0);
    }
};

// Dots in the group become folders, so "a.b:c:1.0" gives a/b/c/1.0/c-1.0.jar, and a fourth part
// such as "extra" changes nothing. A path under downloads.artifact wins over the one from the
// name. Whichever address the entry gives, even an empty one, the request goes to the mirror.
TEST_F(LibraryTest, PathsAndDownloadEntries) {
    struct Case {
        const char* entry;
        const char* path;  // below libraries/
        const char* address;
    } cases[] = {
        {R"({"name":"a.b:c:1.0"})", "a/b/c/1.0/c-1.0.jar",
         "https://mirror.test/maven/a/b/c/1.0/c-1.0.jar"},
        {R"({"name":"a.b:c:1.0:extra"})", "a/b/c/1.0/c-1.0.jar",
         "https://mirror.test/maven/a/b/c/1.0/c-1.0.jar"},
        {R"({"name":"a:c:1","url":"https://files.minecraftforge.net/maven/"})", "a/c/1/c-1.jar",
         "https://mirror.test/maven/a/c/1/c-1.jar"},
        {R"({"name":"x:y:2","downloads":{"artifact":{"path":"p/q.jar",
            "url":"https://libraries.minecraft.net/p/q.jar"}}})",
         "p/q.jar", "https://mirror.test/maven/p/q.jar"},
        {R"({"name":"x:y:2","downloads":{"artifact":{"path":"p/q.jar","url":""}}})", "p/q.jar",
         "https://mirror.test/maven/p/q.jar"},
    };
    for (const Case& c : cases) {
        库条目 e = entry(c.entry);
        std::string path = env.库目录 + "/" + c.path;
        EXPECT_EQ(库文件(e, true, env, check), path) << c.entry;
        EXPECT_EQ(库文件(e, false, env, check), std::string(c.address) + "|" + path) << c.entry;
    }
    // The entry states no size, so the file merely being there is enough and nothing is requested.
    库条目 present = entry(R"({"name":"a.b:c:1.0"})");
    g.file("libraries/a/b/c/1.0/c-1.0.jar");
    EXPECT_EQ(库文件(present, false, env, check), "");
}

// Each entry is too short, has an empty part, or would lead out of the libraries folder. Both
// modes must answer with an empty string, so such a path is neither used nor downloaded to.
TEST_F(LibraryTest, HostileNamesAndPathsYieldNothing) {
    const char* hostile[] = {
        R"({"name":"a:b"})",
        R"({"name":"..:..:.."})",
        R"({"name":"a..b:c:1"})",
        R"({"name":"a:c:1/../../../../x"})",
        R"({"name":"a:b:","downloads":{}})",
        R"({"name":"a:b:1","downloads":{"artifact":{"path":"../../outside.jar"}}})",
        R"({"name":"a:b:1","downloads":{"artifact":{"path":"/etc/passwd"}}})",
        R"({"name":"a:b:1","downloads":{"artifact":{"path":"a//b.jar"}}})",
        R"({"name":"a:b:1","downloads":{"artifact":{"path":"a\\..\\..\\b.jar"}}})",
    };
    for (const char* h : hostile) {
        库条目 e = entry(h);
        EXPECT_EQ(库文件(e, true, env, check), "") << h;
        EXPECT_EQ(库文件(e, false, env, check), "") << h;
    }
    // The classifier becomes part of the file name, so it has to be refused like a bad path.
    EXPECT_EQ(
        原生库文件(entry(R"({"name":"a:b:1","natives":{"linux":"../../x"}})"), true, env, check),
        "");
}

TEST_F(LibraryTest, NativeFilesAndArch) {
    auto twitch = entry(
        R"({"name":"tv.twitch:twitch-platform:5.16","natives":{"linux":"natives-linux-${arch}"}})");
    auto other = entry(R"({"name":"org.x:y:1","natives":{"linux":"natives-${arch}"}})");
    auto no_classifier = entry(R"({"name":"org.x:y:1","natives":{"windows":"natives-windows"}})");
    EXPECT_EQ(
        原生库文件(twitch, true, env, check),
        env.库目录 + "/tv/twitch/twitch-platform/5.16/twitch-platform-5.16-natives-linux-64.jar");
    // The entry was parsed before this change, which shows that ${arch} is filled in when the path
    // is asked for, not during parsing.
    env.是64位 = false;
    EXPECT_EQ(
        原生库文件(twitch, true, env, check),
        env.库目录 + "/tv/twitch/twitch-platform/5.16/twitch-platform-5.16-natives-linux-32.jar");
    EXPECT_EQ(原生库文件(other, true, env, check),
              env.库目录 + "/org/x/y/1/y-1-natives-${arch}.jar");
    EXPECT_EQ(
        原生库文件(no_classifier, false, env, check),
        "https://mirror.test/libraries/org/x/y/1/y-1-.jar|" + env.库目录 + "/org/x/y/1/y-1-.jar");
}

// The descriptor's sha1 and size travel with the entry; a present file counts only with the
// given size, and that takes one check per file (its content is not read at launch).
TEST_F(LibraryTest, DescriptorChecksAndTheSizeOfPresentFiles) {
    const char* sha1 = "AAF4C61DDCC5E8A2DABEDE0F3B482CD9AEA9434D";
    // "hello" has the 5 bytes stated and counts as present; "<html>" has 6 and is queued again. An
    // unusable hash or a negative size is dropped, so the file's content no longer matters. The
    // native with two classifiers takes size 5 from natives-linux-64, not 7, because env is
    // 64-bit.
    struct Case {
        std::string entry;
        const char* on_disk;  // content at the entry's path, or nullptr
        std::optional<std::uint64_t> size;
        std::string sha1;
        bool queued;
    } cases[] = {
        {R"({"name":"a:b:1","downloads":{"artifact":{"path":"a/b.jar","sha1":")" +
             std::string(sha1) + R"(","size":5}}})",
         "hello", 5, sha1, false},
        {R"({"name":"a:b:1","downloads":{"artifact":{"path":"a/b.jar","size":5}}})", "<html>", 5,
         "", true},
        {R"({"name":"a:b:1","downloads":{"artifact":{"path":"a/b.jar","sha1":"xyz","size":-5}}})",
         "<html>", std::nullopt, "", false},
        {R"({"name":"a:b:1","downloads":{"artifact":{"sha1":")" + std::string(sha1) +
             R"(","size":5}}})",
         "<html>", std::nullopt, "", false},
        {R"({"name":"tv.twitch:t:1","natives":{"linux":"natives-linux-${arch}"},"downloads":{
            "classifiers":{"natives-linux-64":{"size":5},"natives-linux-32":{"size":7}}}})",
         "<html>", 5, "", true},
        {R"({"name":"o:n:1","natives":{"linux":"natives-linux"},"downloads":{
            "classifiers":{"natives-linux":{"size":5}}}})",
         nullptr, 5, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        库条目 e = entry(c.entry);
        bool native = e.是原生库;
        download::文件校验 check_of = native ? 原生库校验(e, env) : 库校验(e);
        EXPECT_EQ(check_of.大小, c.size);
        EXPECT_EQ(check_of.哈希, c.sha1);
        std::string path = native ? 原生库文件(e, true, env, check) : 库文件(e, true, env, check);
        // g.file takes a path relative to the game folder, so that prefix and its slash are cut
        // off.
        if (c.on_disk) g.file(path.substr(g.game.size() + 1), c.on_disk);
        // Read after the path lookup above, so only the call that decides on a download is
        // counted.
        size_t before = check.次数;
        std::string queued =
            native ? 原生库文件(e, false, env, check) : 库文件(e, false, env, check);
        EXPECT_EQ(!queued.empty(), c.queued) << queued;
        EXPECT_EQ(check.次数, before + 1);
        // Several cases share a/b.jar; a leftover file must not reach the next one.
        platform::remove_file(path);
    }
}

// A jar the child and its parent both list is on the class path once, where the child puts
// it: module-based loaders refuse a jar met twice. Server-only entries of an old Forge
// installer's profile stay off.
TEST_F(LibraryTest, ClassPathChildFirstEachJarOnceWithoutNativesBadOrServerOnlyEntries) {
    g.version("C", R"({"inheritsFrom":"P","libraries":[
        {"name":"a:shared:1"},
        {"name":"a:server:1","serverreq":true,"clientreq":false},
        {"name":"a:both:1","serverreq":true,"clientreq":true},
        {"name":"a:nat:1","natives":{"linux":"natives-linux"},"downloads":{"artifact":{"path":"a/nat.jar"}}},
        {"name":"broken"},
        {"name":"a:osx:1","rules":[{"action":"allow","os":{"name":"osx"}}]},
        {"name":"a:child:1"}]})");
    g.version("P", R"({"libraries":[{"name":"a:parent:1"},{"name":"a:shared:1"},
        {"name":"a:pnat:1","natives":{"linux":"n"}}]})");
    auto chain = 读版本链(g.game, "C");
    auto lib = [&](const char* rel) { return env.库目录 + "/" + rel; };
    // a:shared keeps the child's place ahead of a:both, and the parent adds only a:parent. a:nat
    // stays off although it also names a plain artifact, as do the malformed entry and the one
    // allowed on osx alone.
    EXPECT_EQ(类路径(chain, env),
              (Strings{lib("a/shared/1/shared-1.jar"), lib("a/both/1/both-1.jar"),
                       lib("a/child/1/child-1.jar"), lib("a/parent/1/parent-1.jar")}));
    auto natives = 原生库列表(chain);
    ASSERT_EQ(natives.size(), 2u);
    EXPECT_EQ(natives[0]->名称, "a:nat:1");
    EXPECT_EQ(natives[1]->名称, "a:pnat:1");
}

}  // namespace
}  // namespace orv::launch
