// Installing the demo mirror's Java runtime through the real download engine: what lands where,
// and the faults (a wrong file, a cut-off download, a damaged lzma variant, a link out of the
// runtime folder) that must leave no runtime the Java choice would use, with the next attempt
// completing it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "demo_names.h"
#include "demo_runtime.h"
#include "download/download_window.h"
#include "download/part_file.h"
#include "mirror_server.h"
#include "platform/file_modes.h"
#include "platform/files.h"
#include "platform/folder_tree.h"
#include "run_folder.h"
#include "runtime/runtime_install.h"
#include "runtime/runtime_store.h"
#include "support/demo_world.h"
#include "support/temp_folder.h"

namespace orv::runtime {
namespace {

using json = nlohmann::json;

// Installs a runtime into a temporary folder from a demo mirror running on this machine, then
// looks at the disk and at what the Java lookup finds. The fixture's start brings up a mirror and
// loads the endpoints that point to it, so it has to run before install, which fetches the index
// and manifest and passes the downloads to the real engine. For a fault, serve_edited prepares
// mirror options with an altered manifest, and start is called again with them. Tests judge
// success by used_java, which is empty while no usable runtime exists.
constexpr const char* kIndexPath = "/v1/products/java-runtime/demo/all.json";

// Stands in for the download window: it drops progress and answers a message box at once, so a
// failing download cannot leave the test waiting for a click.
class Quiet : public download::下载界面 {
  public:
    信息框结果 信息框(const 信息框参数& p) override {
        return {static_cast<int>(p.按钮.size()), false};
    }
    void 显示(const download::下载进度&) override {}
};

// The path on the mirror of an address the demo's index or manifest gives.
std::string served(const std::string& url) {
    // The address must contain "/v1/"; without it find returns npos and substr throws
    // std::out_of_range.
    return url.substr(url.find("/v1/"));
}

// The paths are worked out on each call, so a test may assign component and the next call uses the
// new name. The mirror is declared after the folder and is therefore destroyed before it.
struct RuntimeInstall : ::testing::Test {
    test::TempFolder dir;
    std::unique_ptr<demo::DemoMirror> mirror;
    support::Endpoints ep;
    std::string component{demo::kDemoRuntime};

    std::string game() const { return dir / ".minecraft"; }
    std::string root() const { return 运行时目录(game(), component); }
    std::string used_java() const { return 查找已装运行时(game(), component).程序; }

    void start(demo::MirrorOptions options = demo::default_mirror_options()) {
        // The old mirror is gone before the next one starts. Anything taken from it by reference
        // ends here, so options built from its content must hold copies.
        mirror.reset();
        mirror = test::start_demo_mirror(std::move(options));
        ASSERT_TRUE(mirror);
        ASSERT_EQ(demo::write_endpoints(dir.path(), mirror->base_url()), "");
        // Loaded again on each start, because the new mirror's address may differ from the last
        // one.
        ep = support::load_endpoints(dir.path());
    }

    // Works in two steps: first the index and manifest are fetched, then the files are installed.
    // An error in the first step comes back as the result's error, so tests check both kinds in
    // the same way.
    安装结果 install() {
        std::string error;
        auto source = 取运行时来源(component, ep, {}, error);
        if (!source) return {error};
        download::下载选项 options{
            设置(dir / "vrnconfig.ini"), game(), ep, {}, std::chrono::milliseconds(20)};
        // Without retries a planted fault fails on the first attempt.
        options.传输.重试次数 = 0;
        Quiet quiet;
        auto fetch = [&](download::下载请求& r) {
            return download::运行下载(r, quiet, options, {});
        };
        return 安装运行时(game(), *source, ep, fetch);
    }

    // The demo content as served: the index, and the manifest it names.
    std::string content(const std::string& path) const {
        const demo::Payload* p = mirror->content().file(path);
        return p ? p->bytes : std::string();
    }
    // Follows the index to the component's first version and reads that manifest straight from the
    // mirror's content, without a request. The component must have a version there.
    json manifest() const {
        json index = json::parse(content(kIndexPath));
        return json::parse(content(served(index["linux"][component][0]["manifest"]["url"])));
    }
};

// Goes through a runtime's whole life in one folder: a first install, a repair of two kinds of
// damage, then removal. Each stage relies on what the one before left on disk.
TEST_F(RuntimeInstall, FilesLinksAndBitsLandAsTheManifestSaysAndTheMarkerLast) {
    start();
    EXPECT_EQ(used_java(), "");
    安装结果 r = install();
    ASSERT_EQ(r.错误, "");
    // Only files are counted; the link under legal is made locally and needs no download.
    EXPECT_EQ(r.下载文件数, 3);
    json files = manifest()["files"];
    for (const char* name : {"bin/java", "release", "lib/LICENSE.txt"}) {
        auto bytes = platform::read_file(platform::join_path(root(), name));
        ASSERT_TRUE(bytes) << name;
        // Compared with the raw hash even where the packed variant was fetched, since the unpacked
        // bytes are what must land.
        EXPECT_EQ(download::数据SHA1(*bytes), files[name]["downloads"]["raw"]["sha1"]) << name;
        EXPECT_EQ(platform::is_executable(platform::join_path(root(), name)),
                  files[name]["executable"].get<bool>())
            << name;
        EXPECT_FALSE(platform::file_exists(platform::join_path(root(), name) + ".lzma"));
    }
    EXPECT_EQ(platform::read_link(root() + "/legal/LICENSE"), "../lib/LICENSE.txt");
    EXPECT_EQ(used_java(), root() + "/bin/java");
    已装运行时 installed = 查找已装运行时(game(), component);
    EXPECT_EQ(installed.版本名, demo::kDemoRuntimeVersion);
    EXPECT_EQ(installed.主版本, demo::kDemoRuntimeMajor);
    ASSERT_EQ(列出已装运行时(game()).size(), 1u);

    // The repair pass: a damaged file of the right size and a lost execute bit are found by
    // their SHA-1 and mended; the others are not fetched again.
    std::string license = root() + "/lib/LICENSE.txt";
    // Keeps the length and changes the content, so a check of the size alone would miss it.
    std::string damaged(platform::read_file(license)->size(), 'x');
    ASSERT_TRUE(platform::write_file_atomic(license, damaged));
    ASSERT_TRUE(platform::set_executable(root() + "/bin/java", false));
    r = install();
    ASSERT_EQ(r.错误, "");
    // Only the licence is fetched. bin/java has the right bytes and just gets its execute bit
    // back, so it counts with release among the two files already there.
    EXPECT_EQ(r.下载文件数, 1);
    EXPECT_EQ(r.已有文件数, 2);
    EXPECT_EQ(download::文件SHA1(license), files["lib/LICENSE.txt"]["downloads"]["raw"]["sha1"]);
    EXPECT_TRUE(platform::is_executable(root() + "/bin/java"));

    EXPECT_EQ(删除运行时(game(), component), "");
    EXPECT_EQ(used_java(), "");
    EXPECT_FALSE(platform::folder_exists(game() + "/runtime/" + component));
}

// Serves the runtime with its manifest changed by `edit` (the index then names the changed
// manifest by its SHA-1, as a mirror serving it would).
void serve_edited(demo::MirrorOptions& o, const demo::DemoMirror& plain, const std::string& comp,
                  const std::function<void(json&, demo::MirrorOptions&)>& edit) {
    const demo::Payload* index_bytes = plain.content().file(kIndexPath);
    json index = json::parse(index_bytes->bytes);
    // A reference into index, so the new hash and size set below end up in the index that is
    // written out last.
    json& entry = index["linux"][comp][0]["manifest"];
    json manifest = json::parse(plain.content().file(served(entry["url"]))->bytes);
    // The edit has to come before the text is dumped and hashed. Otherwise the index would not
    // match the manifest, and the install could stop there instead of at the planted fault.
    edit(manifest, o);
    std::string text = manifest.dump();
    entry["sha1"] = download::数据SHA1(text);
    entry["size"] = text.size();
    o.replaced_files[served(entry["url"])] = text;
    o.replaced_files[kIndexPath] = index.dump();
}

// Each case starts from an empty game folder, fails against a faulty mirror, then installs again
// from a good one without clearing up in between. The second install therefore has to cope with
// whatever the failed one left.
TEST_F(RuntimeInstall, AFaultyDownloadLeavesNoUsableRuntimeAndTheNextAttemptCompletesIt) {
    using Edit = std::function<void(json&, demo::MirrorOptions&)>;
    auto raw_of = [](json& m, const char* name) {
        return served(m["files"][name]["downloads"]["raw"]["url"]);
    };
    auto lzma_of = [](json& m) {
        return served(m["files"]["lib/LICENSE.txt"]["downloads"]["lzma"]["url"]);
    };
    struct Case {
        const char* name;
        Edit edit;
        const char* error;
    } cases[] = {
        {"a file whose SHA-1 does not match",
         [&](json& m, demo::MirrorOptions& o) {
             // The manifest keeps the hash of the real file, so the bytes served no longer match
             // it.
             o.replaced_files[raw_of(m, "bin/java")] = "#!/bin/sh\necho not the runtime\n";
         },
         "下载失败"},
        {"a cut-off download",
         [&](json& m, demo::MirrorOptions& o) { o.truncate_paths = {lzma_of(m)}; }, "下载失败"},
        {"an lzma variant that unpacks to something else",
         [&](json& m, demo::MirrorOptions& o) {
             // The hash and size of the packed variant are updated to fit the new bytes, so the
             // download itself succeeds. Only the comparison of the unpacked content with the raw
             // entry can find the fault.
             std::string packed = demo::lzma_packed(std::string(9400, 'z'));
             json& lzma = m["files"]["lib/LICENSE.txt"]["downloads"]["lzma"];
             lzma["sha1"] = download::数据SHA1(packed);
             lzma["size"] = packed.size();
             o.replaced_files[served(lzma["url"])] = packed;
         },
         "文件校验失败（SHA-1 或大小不符）"},
        {"a link out of the runtime folder",
         [&](json& m, demo::MirrorOptions&) {
             // The link lies one folder deep, so the second of the six ".." steps already leaves
             // the runtime folder.
             m["files"]["legal/LICENSE"]["target"] = "../../../../../../etc/passwd";
         },
         "链接指向运行时文件夹之外，已拒绝: legal/LICENSE -> ../../../../../../etc/passwd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::删除目录树(game());
        // A plain mirror must be running first, because serve_edited reads the index and manifest
        // from it. The changed copies are stored in faulty, so they outlive it.
        start();
        demo::MirrorOptions faulty = demo::default_mirror_options();
        serve_edited(faulty, *mirror, component,
                     [&](json& m, demo::MirrorOptions& o) { c.edit(m, o); });
        start(faulty);
        安装结果 r = install();
        // The expected text need only be part of the error, which may say more.
        EXPECT_NE(r.错误.find(c.error), std::string::npos) << r.错误;
        EXPECT_EQ(used_java(), "");
        EXPECT_TRUE(列出已装运行时(game()).empty());
        EXPECT_FALSE(platform::read_link(root() + "/legal/LICENSE"));

        start();
        r = install();
        EXPECT_EQ(r.错误, "");
        EXPECT_EQ(used_java(), root() + "/bin/java");
        EXPECT_EQ(platform::read_link(root() + "/legal/LICENSE"), "../lib/LICENSE.txt");
    }
}

// A link planted on the way (by an earlier runtime, or anyone) is never written through.
TEST_F(RuntimeInstall, AFileIsNeverWrittenThroughALinkOnItsWay) {
    start();
    test::TempFolder elsewhere;
    ASSERT_TRUE(platform::make_folders(root()));
    // The manifest has lib/LICENSE.txt, so an install that followed this link would write into the
    // other folder, which must stay empty.
    ASSERT_TRUE(platform::make_link(elsewhere.path(), root() + "/lib"));
    安装结果 r = install();
    EXPECT_NE(r.错误.find("lib"), std::string::npos) << r.错误;
    EXPECT_TRUE(platform::list_folder(elsewhere.path()).empty());
    EXPECT_EQ(used_java(), "");
}

// Covers two refusals: a component without a version, where the message ends with the index
// address, and an invalid name, where it does not.
TEST_F(RuntimeInstall, AComponentTheIndexLacksIsNamedWithTheAddress) {
    start();
    component = "java-runtime-gamma";  // listed for linux, but with no version
    安装结果 r = install();
    EXPECT_EQ(r.错误,
              "Java 运行时列表中没有 java-runtime-gamma: " + mirror->base_url() + kIndexPath);
    component = "../escape";
    EXPECT_EQ(install().错误, "运行时名称无效: ../escape");
}

}  // namespace
}  // namespace orv::runtime
