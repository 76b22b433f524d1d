// The demo mirror's HTTP side: what it serves must be exactly what its descriptors promise,
// reachable under the launcher's address rules.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "demo_names.h"
#include "mirror_fixture.h"
#include "sha1.h"

namespace orv::test {
namespace {

using nlohmann::json;
using orv::demo::sha1_hex;

// Fetches files from an in-process mirror and compares them with the sizes, hashes and addresses
// its JSON documents give. Most tests begin at the version manifest, follow it to the vanilla
// descriptor and turn the official addresses found there into mirror paths with mirror_path().
// expect_artifact() then downloads a path and checks it against the matching JSON entry. Other
// tests cover redirects, ranges and catalogues, and the last one restarts the mirror with faults
// switched on.
class DemoMirrorTest : public MirrorFixture {
  protected:
    // The artifact must answer at its mirror path with the promised size and SHA-1.
    void expect_artifact(const std::string& path, const json& artifact) {
        // Adds the path to each failure message below, since this helper is called in loops. A
        // failed ASSERT leaves only this helper, so the caller's loop goes on to the next file.
        SCOPED_TRACE(path);
        auto r = get(path);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200);
        EXPECT_EQ(r->body.size(), artifact["size"].get<size_t>());
        EXPECT_EQ(sha1_hex(r->body), artifact["sha1"].get<std::string>());
        EXPECT_EQ(r->get_header_value("Content-Length"), std::to_string(r->body.size()));
    }

    // Follows the address in the manifest instead of assuming one, so the manifest is tested on
    // the way. A failed download gives null.
    json vanilla_descriptor() {
        json manifest = get_json("/mc/game/version_manifest.json");
        EXPECT_EQ(manifest["latest"]["release"], "demo-1.0");
        EXPECT_EQ(manifest["versions"][0]["id"], "demo-1.0");
        return get_json(mirror_path(manifest["versions"][0]["url"]));
    }
};

TEST_F(DemoMirrorTest, ManifestLeadsToANewFormDescriptorOnTheOfficialHosts) {
    json d = vanilla_descriptor();
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["id"], "demo-1.0");
    EXPECT_EQ(d["mainClass"], "org.orv.demo.game.DemoGame");
    EXPECT_EQ(d["assets"], "demo");
    // The new form keeps game and JVM arguments as arrays; the old one had a single string of game
    // arguments.
    EXPECT_TRUE(d["arguments"]["game"].is_array());
    EXPECT_TRUE(d["arguments"]["jvm"].is_array());
    EXPECT_TRUE(
        d["assetIndex"]["url"].get<std::string>().starts_with("https://launchermeta.invalid/"));
    for (const json& library : d["libraries"]) {
        const json& downloads = library["downloads"];
        // A native library has no plain artifact, only a classifier for its system. The key is
        // checked first because [] on a const JSON object must not be given a missing key.
        const json& a = downloads.contains("artifact") ? downloads["artifact"]
                                                       : downloads["classifiers"]["natives-linux"];
        EXPECT_TRUE(a["url"].get<std::string>().starts_with("https://libraries.invalid/"));
    }
    // The version address answers with a relative redirect to the same descriptor.
    auto r = get("/versions/demo-1.0/json");
    ASSERT_TRUE(r);
    // The client does not follow redirects unless told to, so the 302 itself can be checked here.
    EXPECT_EQ(r->status, 302);
    EXPECT_TRUE(r->get_header_value("Location").ends_with("/demo-1.0.json"));
    EXPECT_EQ(get_json(r->get_header_value("Location")), d);
}

TEST_F(DemoMirrorTest, EveryFileTheVanillaDescriptorNamesMatchesItsSha1AndSize) {
    json d = vanilla_descriptor();
    auto client = get("/versions/demo-1.0/client");
    ASSERT_TRUE(client);
    ASSERT_EQ(client->status, 302);
    const std::string location = client->get_header_value("Location");
    // The leading slash shows that the redirect stays on this host, which also lets the location
    // be used directly as a request path.
    EXPECT_TRUE(location.starts_with("/") && location.ends_with("/client.jar"));
    expect_artifact(location, d["downloads"]["client"]);

    for (const json& library : d["libraries"]) {
        const std::string name = library["name"];
        // Libraries come in three kinds: natives, checked under both /libraries/ and the rewritten
        // /maven/ address; one for another system, which is named but not served; and ordinary
        // ones, checked at their rewritten address.
        if (library.contains("natives")) {
            const json& native = library["downloads"]["classifiers"]["natives-linux"];
            expect_artifact("/libraries/" + native["path"].get<std::string>(), native);
            expect_artifact(mirror_path(native["url"]), native);
        } else if (name.find("osx-only") != std::string::npos) {
            auto r = get(mirror_path(library["downloads"]["artifact"]["url"]));
            ASSERT_TRUE(r);
            EXPECT_EQ(r->status, 404) << "a library for another system is never served";
        } else {
            const json& a = library["downloads"]["artifact"];
            expect_artifact(mirror_path(a["url"]), a);
        }
    }
}

TEST_F(DemoMirrorTest, AssetIndexAndObjectsAreServedUnderTheirHashes) {
    json d = vanilla_descriptor();
    const std::string index_path = mirror_path(d["assetIndex"]["url"]);
    expect_artifact(index_path, d["assetIndex"]);
    json index = get_json(index_path);
    ASSERT_GE(index["objects"].size(), 4u);
    EXPECT_EQ(get_json("/indexes/demo.json"), index) << "the old-format index address";
    for (const auto& [name, object] : index["objects"].items()) {
        const std::string hash = object["hash"];
        // Objects lie in a folder named by the first two hash digits: a hash starting "ab12" is
        // found at /assets/ab/ab12 and so on. The index calls its field "hash", so an entry with
        // the "sha1" key is built for the helper.
        expect_artifact("/assets/" + hash.substr(0, 2) + "/" + hash,
                        {{"sha1", hash}, {"size", object["size"]}});
    }
    const std::string body = get(index_path)->body;
    // Looks for a space anywhere in the body, so names inside the index must have none either.
    EXPECT_EQ(body.find(' '), std::string::npos) << "compact, as the launcher's matcher reads it";
}

TEST_F(DemoMirrorTest, ForgeChildNamesItsLibrariesOnTheForgeHost) {
    // Taken straight from the mirror's content object, not over HTTP; the libraries it names are
    // then fetched from the server.
    json child = json::parse(mirror_->content().forge_descriptor());
    EXPECT_EQ(child["id"], "demo-1.0-forge");
    EXPECT_EQ(child["inheritsFrom"], "demo-1.0");
    EXPECT_EQ(child["mainClass"], "org.orv.demo.forge.ForgeLayer");
    const json& layer = child["libraries"][0]["downloads"]["artifact"];
    EXPECT_TRUE(layer["url"].get<std::string>().starts_with("https://files.invalid/maven/"));
    expect_artifact(mirror_path(layer["url"]), layer);
    // The name form: repository base + group/artifact/version path.
    const json& extra = child["libraries"][1];
    EXPECT_EQ(extra["url"], "http://files.invalid/maven/");
    auto r = get(mirror_path(extra["url"]) + "org/orv/demo/demo-extra/1.0/demo-extra-1.0.jar");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
}

TEST_F(DemoMirrorTest, CataloguesAndInstallFilesAnswer) {
    // get_json() gives null when the download fails, and indexing null yields null again, so a
    // missing catalogue shows up as a failed comparison.
    EXPECT_EQ(get_json("/forge/promos")[0]["build"]["mcversion"], "demo-1.0");
    EXPECT_EQ(get_json("/liteloader/list")[0]["type"], "SNAPSHOT");
    EXPECT_EQ(get_json("/optifine/versionlist")[0]["patch"], "A1");
    for (const char* path :
         {"/maven/net/minecraftforge/forge/demo-1.0-1.0.0/forge-demo-1.0-1.0.0-installer.jar",
          "/maven/net/minecraftforge/forge/demo-1.0-1.0.1-demo/"
          "forge-demo-1.0-1.0.1-demo-universal.jar",
          "/maven/com/mumfrey/liteloader/demo-1.0-SNAPSHOT/liteloader-demo-1.0-SNAPSHOT.jar",
          "/maven/com/mumfrey/liteloader/demo-1.0/liteloader-demo-1.0.2.jar",
          "/alt/maven/org/orv/demo/demo-lib/1.0/demo-lib-1.0.jar", "/update/newver.ini",
          "/update/orvbg.zip", "/unified-web/index/jar", "/unified-web/demoserver/loginreg"}) {
        auto r = get(path);
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->status, 200) << path;
    }
    auto optifine = get("/optifine/demo-1.0/HD_U/A1");
    ASSERT_TRUE(optifine);
    EXPECT_EQ(optifine->status, 302);
    EXPECT_TRUE(optifine->get_header_value("Location").ends_with("/OptiFine_demo-1.0_HD_U_A1.jar"));
    // An unknown file under the same prefix must be refused, which shows that the 200 answers
    // above do not come from a catch-all.
    EXPECT_EQ(get("/maven/no/such.jar")->status, 404);
}

TEST_F(DemoMirrorTest, RangeRequestsGetPartialContent) {
    const std::string path = "/libraries/org/orv/demo/demo-lib/1.0/demo-lib-1.0.jar";
    const std::string whole = get(path)->body;
    // The second range starts at byte 100, so the file needs at least 101 bytes for it to hold
    // anything.
    ASSERT_GT(whole.size(), 100u);
    // Both ends of a range count: 0-99 is 100 bytes, and 100- runs from the next byte to the end.
    // Joined, the two bodies must give the whole file with no gap or overlap.
    auto head = client_->Get(path, {{"Range", "bytes=0-99"}});
    auto tail = client_->Get(path, {{"Range", "bytes=100-"}});
    ASSERT_TRUE(head && tail);
    EXPECT_EQ(head->status, 206);
    EXPECT_EQ(tail->status, 206);
    EXPECT_EQ(head->get_header_value("Content-Range"),
              "bytes 0-99/" + std::to_string(whole.size()));
    EXPECT_EQ(head->body + tail->body, whole);
}

TEST_F(DemoMirrorTest, UnifiedLoginMetadataNamesTheStatusServer) {
    json meta = get_json("/unified/demoserver/");
    // The port differs from run to run, so the expected address is built from the running mirror.
    EXPECT_EQ(meta["meta"]["serverIP"], "127.0.0.1:" + std::to_string(mirror_->status_port()));
    EXPECT_FALSE(meta["meta"]["serverName"].get<std::string>().empty());
    EXPECT_EQ(get("/unified/otherserver/")->status, 404);
}

TEST_F(DemoMirrorTest, FaultSwitchesFailTruncateAndDelay) {
    auto options = orv::demo::default_mirror_options();
    options.fail_paths = {"/assets/*"};
    options.truncate_paths = {"/maven/org/orv/demo/demo-lib/1.0/demo-lib-1.0.jar"};
    options.latency_ms = 150;
    // Shared ownership, because the mirror keeps the wait callback and is a fixture member that
    // outlives this test's local variables.
    auto waits = std::make_shared<std::vector<std::chrono::milliseconds>>();
    auto waits_lock = std::make_shared<std::mutex>();
    // Records each delay instead of sleeping, so the test stays fast. The lock is needed because
    // the server may call this from its own threads while the test reads the list.
    options.wait = [waits, waits_lock](std::chrono::milliseconds d) {
        std::lock_guard lock(*waits_lock);
        waits->push_back(d);
    };
    mirror_.reset();
    start(options);

    // The index address lies outside /assets/, so it still answers and supplies a real hash for
    // the request that must fail.
    json index = get_json("/indexes/demo.json");
    const std::string hash = index["objects"].begin().value()["hash"];
    EXPECT_EQ(get("/assets/" + hash.substr(0, 2) + "/" + hash)->status, 500);

    // The same jar under /libraries/ is not on the truncate list, so it gives the full length to
    // compare with.
    auto full = get("/libraries/org/orv/demo/demo-lib/1.0/demo-lib-1.0.jar");
    ASSERT_TRUE(full);
    auto cut = get("/maven/org/orv/demo/demo-lib/1.0/demo-lib-1.0.jar");
    // Both outcomes count: the client may report an error when the body ends early, or hand over
    // what it received.
    EXPECT_TRUE(!cut || cut->body.size() < full->body.size()) << "a short body, never a whole one";

    auto waited = [&] {
        std::lock_guard lock(*waits_lock);
        return *waits;
    };
    // Earlier requests have already added waits, so only the growth caused by the next request is
    // checked.
    const size_t before = waited().size();
    get("/update/newver.ini");
    EXPECT_EQ(waited().size(), before + 1);  // every answer waits the latency first
    EXPECT_EQ(waited().back(), std::chrono::milliseconds(150));
}

}  // namespace
}  // namespace orv::test
