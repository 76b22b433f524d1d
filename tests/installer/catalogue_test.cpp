// The catalogues as the list shows them: which entries become rows, in which order, with which
// fields and column texts, and where a short entry ends the list.
#include <gtest/gtest.h>

#include <future>

#include "installer/catalogue.h"
#include "installer/install_actions.h"
#include "support/loopback_mirror.h"

namespace orv::test {
namespace {

using installer::目录种类;

// One row of the parameter table: a text for the parser and two views of the rows it must yield.
// The test pushes one element to each view per row, so `shown` and `entries` must be equally long
// in every case.
struct CatalogueCase {
    const char* name;
    目录种类 kind;
    const char* text;
    // Cells are what a reader sees, so they can differ from the stored text: "release" shows as
    // "正式版", and a Forge branch stored as "null" shows as an empty cell. `entries` below holds the
    // stored form, its fields joined by "|".
    std::vector<std::vector<std::string>> shown;  // the columns of each row, in order
    std::vector<std::string> entries;             // the table's entry texts
    // Both flags default to the ordinary outcome. The cases are filled by position, so the one
    // that changes `read` has to spell out this flag as well.
    bool list_failed = false;
    bool read = true;  // the text was JSON
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const CatalogueCase& c, std::ostream* os) {
    *os << c.name;
}

// Empty on purpose: it only binds the parameter type, and the table further down turns each case
// into a test of its own.
class CatalogueRows : public ::testing::TestWithParam<CatalogueCase> {};

// Parses text directly, without a server, then rebuilds both views from the table and compares
// them whole. A missing row, an extra row or a swapped pair therefore fails just as a wrong cell
// does.
TEST_P(CatalogueRows, ListAsTheWindowShowsThem) {
    const CatalogueCase& c = GetParam();
    installer::目录结果 r = installer::解析目录(c.kind, c.text);
    EXPECT_EQ(r.列表失败, c.list_failed);
    EXPECT_EQ(r.已读取, c.read);
    std::vector<std::vector<std::string>> shown;
    std::vector<std::string> entries;
    // Rows are numbered from 1, so the loop runs up to and including the row count.
    for (size_t k = 1; k <= r.表.行数(); ++k) {
        shown.push_back(r.表.列文本(k));
        entries.push_back(r.表.行(k)->文本);
        // A row needs one cell per column heading even where fields are empty. A dropped empty
        // field would move the later cells under the wrong headings.
        EXPECT_EQ(shown.back().size(), installer::目录列(c.kind).size());
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(entries, c.entries);
}

// The last argument names each test after its case, so case names must be unique and made of
// letters and digits. An entry's empty fields stay between their separators: the Forge build with
// only a game version gives "1.2|b|||", four separators and so five fields, the last three empty.
// A branch that is null is stored as the word "null" while a missing one is stored as nothing, yet
// both show as an empty cell.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, CatalogueRows,
    ::testing::Values(
        CatalogueCase{"VanillaHidesOldVersions",
                      目录种类::原版,
                      R"({"versions":[{"id":"1.20","type":"release","time":"t1"},
                        {"id":"23w01a","type":"snapshot","time":"t2"},
                        {"id":"b1.7","type":"old_beta","time":"t3"},
                        {"id":"a1.0","type":"old_alpha","time":"t4"}]})",
                      {{"1.20", "正式版", "t1"}, {"23w01a", "快照版", "t2"}},
                      {"1.20|release|t1", "23w01a|snapshot|t2"}},
        CatalogueCase{
            "ForgeBranchNullOrText",
            目录种类::Forge,
            R"([{"name":"1.12-latest","build":{"mcversion":"1.12","version":"14.1",
                           "modified":"m1","branch":null}},
                          {"name":"1.7-rec","build":{"mcversion":"1.7","version":"10.2",
                           "modified":"m2","branch":"new"}},
                          {"name":"partial","build":{"mcversion":"1.8","version":"11",
                           "branch":null}}])",
            {{"1.12", "1.12-latest", "14.1", "m1", ""},
             {"1.7", "1.7-rec", "10.2", "m2", "new"},
             {"1.8", "partial", "11", "", ""}},
            {"1.12|1.12-latest|14.1|m1|null", "1.7|1.7-rec|10.2|m2|new", "1.8|partial|11||null"}},
        // Empty fields keep their column: nothing after them shifts and no row is lost. A value
        // holding "|" gives more than five fields and is left out.
        CatalogueCase{"ForgeEmptyFieldsKeepTheirPlace",
                      目录种类::Forge,
                      R"([{"name":"a","build":{"mcversion":"1.1","version":"1","modified":"m",
                           "branch":null}},
                          {"name":"b","build":{"mcversion":"1.2"}},
                          {"name":"1.12-latest","build":{"mcversion":"1.12","version":"",
                           "modified":"m2","branch":""}},
                          {"name":"x|y","build":{"mcversion":"1.4","version":"4","modified":"m",
                           "branch":null}},
                          {"name":"c","build":{"mcversion":"1.3","version":"3","modified":"m",
                           "branch":null}}])",
                      {{"1.1", "a", "1", "m", ""},
                       {"1.2", "b", "", "", ""},
                       {"1.12", "1.12-latest", "", "m2", ""},
                       {"1.3", "c", "3", "m", ""}},
                      {"1.1|a|1|m|null", "1.2|b|||", "1.12|1.12-latest||m2|", "1.3|c|3|m|null"}},
        CatalogueCase{"OptiFineDuplicatesShownOnce",
                      目录种类::OptiFine,
                      R"([{"mcversion":"1.12","type":"HD_U","patch":"E2"},
                          {"mcversion":"1.12","type":"HD_U","patch":"E3"},
                          {"mcversion":"1.12","type":"HD_U","patch":"E2","filename":"x"}])",
                      {{"1.12", "HD_U", "E2"}, {"1.12", "HD_U", "E3"}},
                      {"1.12|HD_U|E2", "1.12|HD_U|E3"}},
        CatalogueCase{"LiteLoaderSkipsUnderscoreBuilds",
                      目录种类::LiteLoader,
                      R"([{"mcversion":"1.12","type":"SNAPSHOT","version":"1.12-SNAPSHOT"},
                          {"mcversion":"1.12","type":"RELEASE","version":"1.12.2_01"},
                          {"mcversion":"1.11","type":"RELEASE","version":"1.11.1"}])",
                      {{"1.12", "快照版", "1.12-SNAPSHOT"}, {"1.11", "正式版", "1.11.1"}},
                      {"1.12|SNAPSHOT|1.12-SNAPSHOT", "1.11|RELEASE|1.11.1"}},
        CatalogueCase{"LiteLoaderAndOptiFineEmptyFieldsKeepTheirPlace",
                      目录种类::LiteLoader,
                      R"([{"mcversion":"1.12","type":"RELEASE","version":"1.12"},
                          {"mcversion":"1.11","version":"1.11"},
                          {"type":"SNAPSHOT","version":"1.10-SNAPSHOT"}])",
                      {{"1.12", "正式版", "1.12"},
                       {"1.11", "正式版", "1.11"},
                       {"", "快照版", "1.10-SNAPSHOT"}},
                      {"1.12|RELEASE|1.12", "1.11||1.11", "|SNAPSHOT|1.10-SNAPSHOT"}},
        CatalogueCase{"OptiFineEmptyTypeKeepsThePatchInPlace",
                      目录种类::OptiFine,
                      R"([{"mcversion":"1.12","type":"","patch":"E1"},
                          {"mcversion":"1.12","patch":"E2"}])",
                      {{"1.12", "", "E1"}, {"1.12", "", "E2"}},
                      {"1.12||E1", "1.12||E2"}},
        CatalogueCase{
            "BuildListPerGameVersion",
            目录种类::NeoForge,
            R"([{"mcversion":"1.20.4","version":"20.4.80-beta","modified":"m1",
                           "rawVersion":"neoforge-20.4.80-beta"},
                          {"mcversion":"1.20.4","version":"20.4.81","modified":"m2"},
                          {"mcversion":"1.20.4","modified":"m3"}])",
            {{"1.20.4", "20.4.80-beta", "m1"}, {"1.20.4", "20.4.81", "m2"}, {"1.20.4", "", "m3"}},
            {"1.20.4|20.4.80-beta|m1", "1.20.4|20.4.81|m2", "1.20.4||m3"}},
        CatalogueCase{"NotJsonIsAnEmptyCatalogue",
                      目录种类::原版,
                      "<html>busy</html>",
                      {},
                      {},
                      false,
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each catalogue comes from its own address; OptiFine's from the API host.
TEST(CatalogueFetch, EachKindFromItsAddress) {
    LoopbackMirror mirror;
    support::Endpoints ep;
    ep.mirror = mirror.base();
    // Same server, different prefix: OptiFine's list is put only under "/api", so a request sent
    // through `mirror` instead would find nothing there.
    ep.mirror_api = mirror.base() + "/api";
    // Each of these bodies holds one entry for 1.0, which lets the loop below check four
    // differently shaped lists with the same two lines.
    mirror.put("/mc/game/version_manifest.json",
               R"({"versions":[{"id":"1.0","type":"release","time":"t"}]})");
    mirror.put("/forge/promos", R"([{"name":"n","build":{"mcversion":"1.0","version":"2",
        "modified":"m","branch":null}}])");
    mirror.put("/api/optifine/versionlist", R"([{"mcversion":"1.0","type":"HD","patch":"A"}])");
    mirror.put("/liteloader/list", R"([{"mcversion":"1.0","type":"RELEASE","version":"1.0"}])");
    for (auto kind : {目录种类::原版, 目录种类::Forge, 目录种类::OptiFine, 目录种类::LiteLoader}) {
        auto r = installer::获取目录(kind, ep);
        EXPECT_EQ(r.表.行数(), 1u) << installer::目录名称(kind);
        // Fields count from 1 too. The first is the id for the vanilla list and the `mcversion`
        // for the other three.
        EXPECT_EQ(r.表.行(1)->字段n(1), "1.0") << installer::目录名称(kind);
    }
    // The per-game-version lists, the game version a path segment of their address.
    mirror.put("/forge/minecraft/1.0", R"([{"mcversion":"1.0","version":"3","modified":"m"}])");
    // The two lists differ only in their version, 3 and 4, so a kind that asked the other one's
    // address would show the wrong number.
    mirror.put("/neoforge/list/1.0", R"([{"mcversion":"1.0","version":"4","modified":"m"}])");
    EXPECT_EQ(installer::获取目录(目录种类::Forge新版, ep, {}, "1.0").表.行(1)->字段n(2), "3");
    EXPECT_EQ(installer::获取目录(目录种类::NeoForge, ep, {}, "1.0").表.行(1)->字段n(2), "4");
    // The slash becomes %2F, which keeps the whole game version inside one path segment: "1.0/.."
    // cannot climb to another address.
    EXPECT_EQ(installer::目录地址(目录种类::NeoForge, ep, "1.0/.."),
              mirror.base() + "/neoforge/list/1.0%2F..");

    // The loader services send no game version in their rows: it comes from the request.
    ep.quilt_meta = mirror.base() + "/quilt";
    // `fabric_meta` is left unset here, so the address falls back to "/fabric-meta" on the mirror,
    // while Quilt goes to the base set just above.
    mirror.put("/fabric-meta/v2/versions/loader/1.0",
               R"([{"loader":{"version":"0.15.0","maven":"net.fabricmc:fabric-loader:0.15.0",
                    "stable":true}},{"loader":{"version":"0.16.0-beta","stable":false}}])");
    mirror.put("/quilt/v3/versions/loader/1.0",
               R"([{"loader":{"version":"0.20.0","maven":"org.quiltmc:quilt-loader:0.20.0"}}])");
    auto fabric = installer::获取目录(目录种类::Fabric, ep, {}, "1.0").表;
    // Fatal on purpose, because the lines below reach for row 2.
    ASSERT_EQ(fabric.行数(), 2u);
    // The cells are the requested game version, the loader version, its stability and the Maven
    // name. `stable` true shows as "正式版" and false as "测试版"; the second entry has no `maven`, so
    // its last cell is empty.
    EXPECT_EQ(fabric.列文本(1), (std::vector<std::string>{"1.0", "0.15.0", "正式版",
                                                          "net.fabricmc:fabric-loader:0.15.0"}));
    EXPECT_EQ(fabric.列文本(2), (std::vector<std::string>{"1.0", "0.16.0-beta", "测试版", ""}));
    // The name used for installing a loader row is the loader version alone, without the game
    // version.
    EXPECT_EQ(installer::安装名称(目录种类::Fabric, *fabric.行(2)), "0.16.0-beta");
    auto quilt = installer::获取目录(目录种类::Quilt, ep, {}, "1.0").表;
    ASSERT_EQ(quilt.行数(), 1u);
    // With no `stable` in the entry, the third cell stays empty rather than claiming either state.
    EXPECT_EQ(quilt.列文本(1),
              (std::vector<std::string>{"1.0", "0.20.0", "", "org.quiltmc:quilt-loader:0.20.0"}));
    // Without a game version there is nothing to list; a game version without builds is read
    // as an empty catalogue, not a failed fetch.
    EXPECT_TRUE(installer::解析目录(目录种类::Fabric, R"([{"loader":{"version":"1"}}])").表.空());
    EXPECT_TRUE(installer::解析目录(目录种类::Fabric, "[]", "1.0").已读取);
}

// A server that answers but never finishes does not hold the list: the minimum-speed rule or
// the deadline ends the fetch, and the failure names the address and the reason. The limits
// are shortened here; the guard only keeps a fetch without an end from holding the run.
TEST(CatalogueFetch, EveryFetchEndsWithItsReason) {
    using namespace std::chrono_literals;
    LoopbackMirror mirror;
    support::Endpoints ep;
    ep.mirror = mirror.base();
    const std::string path = "/mc/game/version_manifest.json";
    const std::string address = installer::目录地址(目录种类::原版, ep);
    ASSERT_EQ(address, mirror.base() + path);
    // A valid but empty catalogue padded to about 60 kB, so that its size decides how long a
    // throttled transfer takes. At 50 bytes a second it would need some 20 minutes, at 5000 about
    // 12 seconds.
    const std::string body = R"({"versions":[)" + std::string(60000, ' ') + "]}";
    struct Case {
        const char* fault;
        // Held as a function because the fault may only be set inside the loop, after the previous
        // one has been cleared.
        std::function<void()> arrange;
        platform::CurlPolicy policy;
        const char* reason;
    };
    // Only the stall limit is shortened, so in the cases using this policy it is the low speed
    // that ends the fetch.
    platform::CurlPolicy slow;
    slow.stall_timeout = 2s;
    platform::CurlPolicy deadline;
    deadline.stall_timeout = 2s;
    // At 5000 bytes a second the speed rule has no reason to act at 2 seconds, and the 12-second
    // transfer runs into this 3-second limit. The different reason text shows which of the two
    // limits fired.
    deadline.total_timeout = 3s;
    const Case cases[] = {
        {"50 bytes a second", [&] { mirror.drip(path, 50); }, slow, "传输过慢，已中止"},
        {"headers, then silence", [&] { mirror.hang(path); }, slow, "传输过慢，已中止"},
        {"fast enough, but longer than the deadline", [&] { mirror.drip(path, 5000); }, deadline,
         "超时"},
        {"not there", [&] { mirror.fail(path, 404); }, slow, "HTTP 404"},
    };
    for (const Case& c : cases) {
        // The order matters: drop the last fault, serve the good body, then set this round's fault
        // on the same path.
        mirror.clear_faults();
        mirror.put(path, body);
        c.arrange();
        // `std::launch::async` is needed for the timed wait below: a deferred task would not
        // start, and `wait_for` would report it as deferred instead of ready.
        auto fetch = std::async(std::launch::async, [&] {
            return installer::获取目录(目录种类::原版, ep, {}, {}, c.policy);
        });
        ASSERT_EQ(fetch.wait_for(120s), std::future_status::ready) << c.fault;
        installer::目录结果 r = fetch.get();
        EXPECT_FALSE(r.已读取) << c.fault;
        EXPECT_TRUE(r.表.空()) << c.fault;
        // The text must match exactly, for example the manifest's address followed by ": HTTP
        // 404".
        EXPECT_EQ(r.错误, address + ": " + c.reason) << c.fault;
    }
    mirror.clear_faults();
    // The body of the last round is still served. With the fault gone it arrives under the same
    // short limits without an error, so the failures above came from the faults and not from the
    // limits alone.
    EXPECT_EQ(installer::获取目录(目录种类::原版, ep, {}, {}, slow).错误, "");
    support::Endpoints closed;
    closed.mirror = "http://127.0.0.1:9";  // nobody listens there
    EXPECT_EQ(installer::获取目录(目录种类::原版, closed, {}, {}, slow).错误,
              "http://127.0.0.1:9" + path + ": 无法连接");
}

}  // namespace
}  // namespace orv::test
