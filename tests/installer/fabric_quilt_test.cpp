// Fabric- and Quilt-style loaders against a loopback metadata service and Maven repository:
// the list read, the child written with its checked libraries, the parent fetched first, and
// hostile profiles refused with nothing written.
#include "installer/fabric_quilt.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "download/part_file.h"
#include "installer/install_fixture.h"
#include "launch/descriptor.h"
#include "launch/version_list.h"
#include "platform/files.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using installer::加载器种类;

// Five elements go in and two come out, in their original order. A version that is a path, a
// `loader` that is a string and a bare number each cost only their own entry.
TEST(LoaderList, ReadsBothServiceFormsAndSkipsUnusableEntries) {
    auto fabric = installer::解析加载器列表(R"([
        {"loader":{"separator":".","build":9,"maven":"net.fabricmc:fabric-loader:0.15.0",
                   "version":"0.15.0","stable":true},"intermediary":{"version":"1.20.1"}},
        {"loader":{"maven":"net.fabricmc:fabric-loader:0.15.1-beta","version":"0.15.1-beta",
                   "stable":false}},
        {"loader":{"version":"../evil"}},
        {"loader":"not an object"},
        7])");
    // The parser returns an optional list, so this has to hold before anything is read through it.
    ASSERT_TRUE(fabric);
    ASSERT_EQ(fabric->size(), 2u);
    EXPECT_EQ((*fabric)[0].版本, "0.15.0");
    EXPECT_EQ((*fabric)[0].maven, "net.fabricmc:fabric-loader:0.15.0");
    // The stability is an optional bool. An empty optional equals neither true nor false, so this
    // check and the next also prove that a value was read.
    EXPECT_EQ((*fabric)[0].稳定, true);
    EXPECT_EQ((*fabric)[1].稳定, false);

    // Quilt's form gives no "stable".
    auto quilt = installer::解析加载器列表(
        R"([{"loader":{"maven":"org.quiltmc:quilt-loader:0.20.0","version":"0.20.0"}}])");
    ASSERT_TRUE(quilt);
    ASSERT_EQ(quilt->size(), 1u);
    EXPECT_FALSE((*quilt)[0].稳定.has_value());

    // Text that is not JSON, and an object where an array belongs, give no list at all. That is a
    // different answer from a list whose bad entries were skipped.
    EXPECT_FALSE(installer::解析加载器列表("<html>"));
    EXPECT_FALSE(installer::解析加载器列表(R"({"loader":{}})"));
}

// Only address strings are built here, so the hosts need not exist.
TEST(LoaderList, AddressesFollowTheEndpoints) {
    support::Endpoints ep;
    ep.mirror = "https://m.example";
    ep.quilt_meta = "https://q.example";
    // Without an address of its own, Fabric's service is taken from the mirror under
    // "/fabric-meta". Once `fabric_meta` is set below, that base is used as it stands and the
    // extra segment disappears.
    EXPECT_EQ(installer::加载器列表地址(加载器种类::Fabric, "1.20.1", ep),
              "https://m.example/fabric-meta/v2/versions/loader/1.20.1");
    ep.fabric_meta = "https://f.example";
    EXPECT_EQ(installer::加载器配置地址(加载器种类::Fabric, "1.20.1", "0.15.0", ep),
              "https://f.example/v2/versions/loader/1.20.1/0.15.0/profile/json");
    // The space, plus sign and hash become %20, %2B and %23. A bare "#" would begin the fragment
    // and cut off the rest of the path, including "/profile/json".
    EXPECT_EQ(installer::加载器配置地址(加载器种类::Quilt, "1.14 Pre-Release 1", "0.20.0+x#y", ep),
              "https://q.example/v3/versions/loader/1.14%20Pre-Release%201/0.20.0%2Bx%23y/"
              "profile/json");
}

// Points both metadata services at the loopback mirror under separate prefixes. A test builds a
// profile from `library` and `profile`, serves it with `serve_profile`, runs `install` for the
// same kind and loader, and then inspects the game folder.
class LoaderInstall : public InstallTest {
  protected:
    LoaderInstall() {
        env.端点.fabric_meta = mirror.base() + "/fabric";
        env.端点.quilt_meta = mirror.base() + "/quilt";
    }
    // The SHA-1 and size are computed from `bytes`, while the mirror serves whatever the test put
    // there. Serving the same bytes passes the check and serving others fails it.
    static std::string library(const std::string& name, const std::string& url,
                               const std::string& bytes) {
        return R"({"name":")" + name + R"(","url":")" + url + R"(","sha1":")" +
               download::数据SHA1(bytes) + R"(","size":)" + std::to_string(bytes.size()) + "}";
    }
    // A profile for game 1.0 and loader `loader` of the kind, served at its address.
    void serve_profile(加载器种类 kind, const std::string& loader, const std::string& json) {
        std::string address = installer::加载器配置地址(kind, "1.0", loader, env.端点);
        // The mirror registers paths, not full addresses, so its own base is cut off the front.
        // What remains for Fabric is "/fabric/v2/versions/loader/1.0/0.1/profile/json".
        mirror.put(address.substr(mirror.base().size()), json);
    }
    // The strings are pasted in unescaped, and the hostile cases rely on it: a backslash and "n"
    // inside `id` reach the JSON parser as an escape and become a real line break.
    std::string profile(const std::string& id, const std::string& libraries,
                        const std::string& parent = "1.0") {
        return R"({"id":")" + id + R"(","inheritsFrom":")" + parent +
               R"(","mainClass":"loader.Main","libraries":[)" + libraries + "]}";
    }
    // The game version is fixed at 1.0, as in `serve_profile`; changing one without the other
    // would request a profile that is not served.
    installer::安装结果 install(加载器种类 kind, const std::string& loader) {
        return installer::安装加载器(ui, env, kind, "1.0", loader, {});
    }
    // Files written anywhere below the run folder (the parent's version folder aside), and
    // the names a hostile profile aims at next to it.
    std::vector<std::string> written_files() const {
        std::vector<std::string> out;
        std::error_code ec;
        const fs::path parent = fs::path(run.path()).parent_path();
        for (const char* name : {"evil.jar", "evil", "evil.json"})
            if (fs::exists(parent / name)) out.push_back(parent / name);
        // The error-code overloads keep a folder that cannot be read from throwing; the walk then
        // simply ends.
        for (auto it = fs::recursive_directory_iterator(run.path(), ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // The prefix ends in a slash, so only files inside "versions/1.0" are passed over. A
            // folder such as "versions/1.0-x" would still be reported.
            if (it->is_regular_file() &&
                !it->path().string().starts_with(env.游戏目录 + "/versions/1.0/"))
                out.push_back(it->path());
        }
        return out;
    }
};

TEST_F(LoaderInstall, FetchesTheParentFirstThenCheckedLibrariesThenTheChild) {
    serve_vanilla("1.0");
    const std::string loader_jar = "fabric loader bytes", asm_jar = "asm bytes";
    // One library on the official library host (rewritten to the mirror), one on a repository
    // base of the mirror itself.
    mirror.put("/maven/net/fabricmc/fabric-loader/0.1/fabric-loader-0.1.jar", loader_jar);
    // This repository base is given without a trailing slash and the library host with one; both
    // must join to the Maven path with a single slash.
    mirror.put("/repo/org/ow2/asm/asm/9.6/asm-9.6.jar", asm_jar);
    const std::string id = "fabric-loader-0.1-1.0";
    serve_profile(
        加载器种类::Fabric, "0.1",
        profile(id, library("net.fabricmc:fabric-loader:0.1", "https://libraries.invalid/",
                            loader_jar) +
                        "," + library("org.ow2.asm:asm:9.6", mirror.base() + "/repo", asm_jar)));

    installer::安装结果 r = install(加载器种类::Fabric, "0.1");
    ASSERT_EQ(r.结局, installer::安装结局::已安装) << ::testing::PrintToString(ui.lines());
    EXPECT_EQ(r.版本, id);
    EXPECT_TRUE(platform::file_exists(launch::客户端jar路径(env.游戏目录, "1.0")));
    EXPECT_EQ(platform::read_file(game("libraries/org/ow2/asm/asm/9.6/asm-9.6.jar")), asm_jar);
    // Reads the written child back with the launcher's own parser. A missing file becomes empty
    // text, which shows up at the `已读取` check.
    launch::版本描述 d = launch::解析版本描述(
        id, platform::read_file(launch::描述文件路径(env.游戏目录, id)).value_or(""));
    ASSERT_TRUE(d.已读取);
    EXPECT_EQ(d.继承, "1.0");
    EXPECT_EQ(d.主类, "loader.Main");
    ASSERT_EQ(d.库.size(), 2u);
    // The parent's core was fetched before the loader's libraries.
    auto lines = ui.lines();
    // The window's lines are recorded in the order they arrive, so comparing positions compares
    // times.
    auto core = std::find(lines.begin(), lines.end(), "下载EX:下载原版核心");
    auto libs = std::find(lines.begin(), lines.end(), "下载EX:下载Fabric");
    EXPECT_LT(core, libs);

    // Installed again with the parent and libraries present: nothing is downloaded.
    int before = ui.downloads();
    EXPECT_EQ(install(加载器种类::Fabric, "0.1").结局, installer::安装结局::已安装);
    EXPECT_EQ(ui.downloads(), before);
}

// The profile describes "the real jar", 12 bytes, but the mirror serves "tampered", 8 bytes, so
// size and SHA-1 both disagree. Neither the child's folder nor the rejected jar may remain, or a
// later install could take the jar for a present library.
TEST_F(LoaderInstall, ALibraryFailingItsCheckLeavesNoVersion) {
    serve_vanilla("1.0");
    mirror.put("/maven/org/quiltmc/quilt-loader/0.2/quilt-loader-0.2.jar", "tampered");
    const std::string id = "quilt-loader-0.2-1.0";
    serve_profile(加载器种类::Quilt, "0.2",
                  profile(id, library("org.quiltmc:quilt-loader:0.2", "https://libraries.invalid/",
                                      "the real jar")));
    installer::安装结果 r = install(加载器种类::Quilt, "0.2");
    EXPECT_EQ(r.结局, installer::安装结局::失败);
    EXPECT_FALSE(platform::folder_exists(launch::版本目录(env.游戏目录, id)));
    EXPECT_FALSE(
        platform::file_exists(game("libraries/org/quiltmc/quilt-loader/0.2/quilt-loader-0.2.jar")));
}

TEST_F(LoaderInstall, AnAbortedLibraryDownloadLeavesNoVersion) {
    serve_vanilla("1.0");
    const std::string jar = "loader";
    mirror.put("/maven/net/fabricmc/fabric-loader/0.1/fabric-loader-0.1.jar", jar);
    const std::string id = "fabric-loader-0.1-1.0";
    serve_profile(
        加载器种类::Fabric, "0.1",
        profile(id, library("net.fabricmc:fabric-loader:0.1", "https://libraries.invalid/", jar)));
    // The original handler is kept because the parent game still has to download normally before
    // the loader's libraries.
    auto real = ui.下载;
    ui.下载 = [&](download::下载请求& r, std::stop_token stop) {
        // The library download carries the child's id as its name, which singles it out from the
        // parent's downloads.
        if (r.下载名称 != id) return real(r, std::move(stop));
        r.下载中断 = true;  // the window's close button
        return false;
    };
    // An abort has an outcome of its own, separate from a failure. The parent was complete by
    // then, so it stays listed.
    EXPECT_EQ(install(加载器种类::Fabric, "0.1").结局, installer::安装结局::已中断);
    EXPECT_FALSE(platform::folder_exists(launch::版本目录(env.游戏目录, id)));
    EXPECT_EQ(launch::加入版本(env.游戏目录), std::vector<std::string>{"1.0"});
}

TEST_F(LoaderInstall, HostileIdsAndCoordinatesWriteNothing) {
    serve_vanilla("1.0");
    // The jar is really available at the address `good_lib` leads to. When nothing is written, it
    // is because the profile was refused and not because the file could not be found.
    mirror.put("/maven/x/evil/1/evil-1.jar", "evil");
    const std::string good_lib = library("x:evil:1", "https://libraries.invalid/", "evil");
    const struct {
        const char* what;
        std::string json;
        std::string shown = {};  // in the message, when given
    } cases[] = {
        {"id with ..", profile("../../evil", good_lib)},
        {"absolute id", profile("/tmp/evil", good_lib)},
        {"id as the parent", profile("1.0", good_lib)},
        {"parent with ..", profile("child", good_lib, "../1.0")},
        {"group with ..",
         profile("child", library("..:..:evil", "https://libraries.invalid/", "x"))},
        {"version with /", profile("child", library("x:evil:../../../../evil", "https://l/", "x"))},
        {"classifier form", profile("child", library("x:evil:1:natives", "https://l/", "x"))},
        {"file address", profile("child", library("x:evil:1", "file:///etc/", "x"))},
        {"no main class", R"({"id":"child","inheritsFrom":"1.0","libraries":[]})"},
        {"not JSON", "<html>"},
        {"nested too deep", std::string(100000, '[') + std::string(100000, ']')},
        // A line break would list as two versions; the message shows it, and what follows a
        // NUL, as escapes.
        {"id with a line break", profile("fab\\nfake", good_lib), "fab\\nfake"},
        {"id with ESC", profile("fab\\u001b[2Jx", good_lib), "fab\\x1b[2Jx"},
        {"parent with NUL", profile("child", good_lib, "1.0\\u0000tail"), "1.0\\0tail"},
        {"id with a C1 control", profile("fab\\u0085x", good_lib), "fab\\u0085x"},
    };
    for (const auto& c : cases) {
        serve_profile(加载器种类::Fabric, "0.1", c.json);
        EXPECT_EQ(install(加载器种类::Fabric, "0.1").结局, installer::安装结局::失败) << c.what;
        // The counter runs on over all rounds and must stay at zero. Game 1.0 is not installed
        // yet, so this also shows that a profile is refused before its parent is fetched.
        EXPECT_EQ(ui.downloads(), 0) << c.what;
        EXPECT_EQ(written_files(), std::vector<std::string>()) << c.what;
        if (!c.shown.empty()) {
            // Matches the visible escape, a backslash followed by "n", and not the control
            // character itself.
            EXPECT_NE(ui.box_texts().back().find(c.shown), std::string::npos)
                << c.what << ": " << ui.box_texts().back();
        }
    }
    // Neither a hostile game version nor loader reaches the service.
    mirror.reset_counts();
    EXPECT_EQ(installer::安装加载器(ui, env, 加载器种类::Fabric, "../1.0", "0.1", {}).结局,
              installer::安装结局::失败);
    EXPECT_EQ(install(加载器种类::Fabric, "0.1/../../x").结局, installer::安装结局::失败);
    EXPECT_EQ(install(加载器种类::Fabric, "..").结局, installer::安装结局::失败);
    EXPECT_EQ(mirror.total_gets(), 0);
}

}  // namespace
}  // namespace orv::test
