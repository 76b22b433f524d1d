// Libraries and natives are checked against the size and SHA-1 their descriptor gives, through
// the real download window and a loopback mirror: a wrong answer never lands at the library's
// path (where the game would take it onto its class path), and the next check asks again.
#include <gtest/gtest.h>

#include "download/download_window.h"
#include "download/part_file.h"
#include "launch/pre_launch_check.h"
#include "launch/recording_ui.h"
#include "launch/silent_download_ui.h"
#include "platform/files.h"
#include "support/loopback_mirror.h"
#include "support/temp_folder.h"

namespace orv::launch {
namespace {

const std::string kJar = std::string("PK\x03\x04", 4) + "the library's classes";

struct IntegrityTest : ::testing::Test {
    test::LoopbackMirror mirror;
    test::RecordingUi ui;
    检查环境 env;
    download::下载选项 options;
    test::SilentDownloadUi port;

    // Every case gets a run folder of its own.
    void use(const test::TempFolder& run) {
        env.游戏目录 = run / ".minecraft";
        options.配置 = 设置(run / "vrnconfig.ini");
        options.游戏目录 = run / ".minecraft";
    }

    void SetUp() override {
        env.当前版本 = "v";
        env.端点 = support::default_endpoints();
        for (auto* base : {&env.端点.mirror, &env.端点.mirror_alt, &env.端点.mirror_api})
            *base = mirror.base();
        env.端点.mirror_rate_limit = 0;
        options.端点 = env.端点;
        options.传输.重试间隔ms = 20;
        options.时钟周期 = std::chrono::milliseconds(50);
        ui.下载 = [this](download::下载请求& r, std::stop_token stop) {
            download::运行下载(r, port, options, std::move(stop));
        };
    }
};

// What the descriptor gives of the jar.
enum Given { sha1_and_size, size_only, sha1_only };

std::string check_members(Given given) {
    std::string sha1 = R"("sha1":")" + download::数据SHA1(kJar) + R"(")";
    std::string size = R"("size":)" + std::to_string(kJar.size());
    switch (given) {
        case sha1_and_size:
            return sha1 + "," + size;
        case size_only:
            return size;
        case sha1_only:
            return sha1;
    }
    return {};
}

TEST_F(IntegrityTest, LibrariesLandOnlyWhenTheyMatchTheirDescriptor) {
    struct Case {
        const char* what;
        bool native;
        Given given;
        bool html;            // the mirror answers 200 with an HTML page
        const char* on_disk;  // a file already at the path, or nullptr
        bool lands;
    } cases[] = {
        {"HTML for a jar", false, sha1_and_size, true, nullptr, false},
        {"HTML, size given", false, size_only, true, nullptr, false},
        {"HTML, SHA-1 given", false, sha1_only, true, nullptr, false},
        {"HTML for a native", true, sha1_and_size, true, nullptr, false},
        {"the right jar", false, sha1_and_size, false, nullptr, true},
        {"a stale file of another size", false, size_only, false, "<html>", true},
        {"a stale native of another size", true, sha1_and_size, false, "PK", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder run;
        use(run);
        std::string rel = c.native ? "n/x/nat/1/nat-1-natives-linux.jar" : "a/lib/1/lib-1.jar";
        std::string served = (c.native ? "/libraries/" : "/maven/") + rel;
        std::string download = "{\"path\":\"" + rel + "\",\"url\":\"" + mirror.base() + served +
                               "\"," + check_members(c.given) + "}";
        std::string entry = c.native
                                ? R"({"name":"n.x:nat:1","natives":{"linux":"natives-linux"},)"
                                  R"("downloads":{"classifiers":{"natives-linux":)" +
                                      download + "}}}"
                                : R"({"name":"a:lib:1","downloads":{"artifact":)" + download + "}}";
        run.write(".minecraft/versions/v/v.json", R"({"id":"v","libraries":[)" + entry + "]}");
        run.write(".minecraft/versions/v/v.jar", "client");
        std::string path = run / (".minecraft/libraries/" + rel);
        if (c.on_disk) run.write(".minecraft/libraries/" + rel, c.on_disk);
        mirror.clear_faults();
        mirror.put(served, kJar);
        if (c.html) mirror.html(served);

        EXPECT_TRUE(检查文件(ui, env));
        EXPECT_EQ(platform::read_file(path).value_or("<none>"), c.lands ? kJar : "<none>");
        EXPECT_FALSE(platform::file_exists(path + ".part"));
        auto again = 检查支持库(options.游戏目录, env.端点, "v");
        EXPECT_EQ(again.结果, c.lands ? 支持库检查结果::完整 : 支持库检查结果::缺少支持库);
    }
}

// A missing client jar arrives through the same window, with the libraries, and lands only when
// it is what its descriptor says: a page served in its place never starts Java.
TEST_F(IntegrityTest, AMissingClientJarIsFetchedWithTheLibrariesAndCheckedLikeThem) {
    const std::string game = std::string("PK\x03\x04", 4) + "the game's classes";
    for (bool html : {false, true}) {
        SCOPED_TRACE(html ? "HTML in its place" : "the jar");
        test::TempFolder run;
        use(run);
        run.write(
            ".minecraft/versions/v/v.json",
            R"({"id":"v","downloads":{"client":{"url":")" + mirror.base() +
                R"(/v1/objects/c/client.jar","sha1":")" + download::数据SHA1(game) +
                R"(","size":)" + std::to_string(game.size()) +
                R"(}},"libraries":[{"name":"a:lib:1","downloads":{"artifact":{"path":"a/lib.jar","url":")" +
                mirror.base() + R"(/maven/a/lib.jar"}}}]})");
        mirror.clear_faults();
        mirror.put("/v1/objects/c/client.jar", game);
        mirror.put("/maven/a/lib.jar", kJar);
        if (html) mirror.html("/v1/objects/c/client.jar");
        int windows = ui.下载次数;

        EXPECT_TRUE(检查文件(ui, env));
        EXPECT_EQ(ui.下载次数, windows + 1);  // one window for both
        std::string jar = run / ".minecraft/versions/v/v.jar";
        EXPECT_EQ(platform::read_file(jar).value_or("<none>"), html ? "<none>" : game);
        EXPECT_EQ(platform::read_file(run / ".minecraft/libraries/a/lib.jar").value_or(""), kJar);
        auto again = 检查支持库(options.游戏目录, env.端点, "v");
        EXPECT_EQ(again.结果, html ? 支持库检查结果::缺少支持库 : 支持库检查结果::完整);
    }
}

}  // namespace
}  // namespace orv::launch
