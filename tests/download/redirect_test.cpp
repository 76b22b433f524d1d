// Redirect resolution by HEAD request, the {mirror-alt} fallback of list mode, rule 7.
#include "download/redirect.h"
#include "download/mirror_rules.h"
#include "download_fixture.h"
#include "platform/files.h"

namespace orv::download::test {
namespace {

TEST_F(下载测试, 取跳转地址的两种模式) {
    const std::string m = 镜像.base();
    镜像.put("/ok", "x");
    镜像.redirect("/rel", "/files/x.jar");
    镜像.redirect("/abs", "https://cdn.example/x.jar");
    镜像.redirect("/upper", "HTTPS://cdn.example/x.jar");
    镜像.fail("/noloc", 500);
    const std::string dead = "http://127.0.0.1:1/x";
    struct Case {
        std::string address;
        std::string mode1, mode0;
    } cases[] = {
        {m + "/ok", m + "/ok", m + "/ok"},
        {m + "/missing", m + "/missing", m + "/missing"},  // 404 keeps the address
        {m + "/rel", m + "/files/x.jar", m + "/files/x.jar"},
        {m + "/abs", "https://cdn.example/x.jar", m + "https://cdn.example/x.jar"},
        {m + "/upper", m + "HTTPS://cdn.example/x.jar", m + "HTTPS://cdn.example/x.jar"},
        {m + "/noloc", "", m + "/noloc"},  // no Location: mode 0 keeps the address
        {dead, "", dead},                  // a failed request counts as no Location
    };
    for (auto& c : cases) {
        EXPECT_EQ(取跳转地址(c.address, 1, 选项.端点), c.mode1) << c.address;
        EXPECT_EQ(取跳转地址(c.address, 0, 选项.端点), c.mode0) << c.address;
    }
    EXPECT_EQ(镜像.gets("/rel"), 0);  // HEAD only, nothing followed
    // The loop asks for /rel once per mode, so two HEADs mean one request per call and no answer
    // kept from the first.
    EXPECT_EQ(镜像.heads("/rel"), 2);
}

// The checks of one batch go out together: a mirror that never answers holds them for one
// time-out, and each address then stays as it was (mode 0 without a Location).
TEST_F(下载测试, 一批跳转检查同时发出) {
    const std::string m = 镜像.base();
    镜像.silent("/versions/v/client");
    镜像.silent("/versions/v/json");
    镜像.redirect("/versions/w/client", "/files/w.jar");
    platform::CurlPolicy policy = 跳转查询策略();
    policy.total_timeout = std::chrono::seconds(1);
    const std::vector<std::string> addresses = {m + "/versions/v/client", m + "/versions/v/json",
                                                m + "/versions/w/client"};
    EXPECT_EQ(取跳转地址表(addresses, 0, 选项.端点, nullptr, policy),
              (std::vector<std::string>{addresses[0], addresses[1], m + "/files/w.jar"}));
    EXPECT_EQ(镜像.heads("/versions/v/client"), 1);
    EXPECT_EQ(镜像.heads("/versions/v/json"), 1);
    EXPECT_GE(镜像.max_in_flight(), 2);
}

TEST_F(下载测试, 备用地址从路径中的maven段开始) {
    const std::string alt = 选项.端点.mirror_alt;
    const struct {
        std::string address, fallback;
    } cases[] = {
        {镜像.base() + "/maven/a/b.jar", alt + "/maven/a/b.jar"},
        {"https://x/libs/MAVEN/a.jar", alt + "/MAVEN/a.jar"},
        {"https://x/libraries/a.jar", ""},
        // "maven" in a host name or inside a segment is no cut.
        {"https://maven.minecraftforge.net/net/minecraftforge/f.jar", ""},
        {"https://maven.fabricmc.net/maven/f.jar", alt + "/maven/f.jar"},
        {"https://x/mavenish/a.jar", ""},
        {"https://maven.x", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(备用地址(c.address, 选项.端点), c.fallback) << c.address;
}

TEST_F(下载测试, 列表模式检查无结果时改取备用镜像) {
    镜像.fail("/maven/org/lib.jar", 500);
    备用镜像.put("/maven/org/lib.jar", "lib");
    镜像.fail("/libraries/native.so", 500);
    下载请求 请求;
    请求.下载类型 = 下载种类::支持库;
    请求.下载地址表 = {镜像.base() + "/maven/org/lib.jar", 镜像.base() + "/libraries/native.so"};
    请求.下载路径表 = {游戏("libraries/org/lib.jar"), 游戏("libraries/native.so")};
    录制界面 界面;
    ASSERT_TRUE(有限运行(请求, 界面, 选项));
    EXPECT_EQ(*platform::read_file(游戏("libraries/org/lib.jar")), "lib");
    // The fallback is written back into the request's own list, so the caller sees the address
    // that was really used.
    EXPECT_EQ(请求.下载地址表[0], 备用镜像.base() + "/maven/org/lib.jar");
    // Without "maven" there is no fallback: the entry keeps its address and fails.
    ASSERT_EQ(请求.失败表.size(), 1u);
    EXPECT_EQ(请求.失败表[0].地址, 镜像.base() + "/libraries/native.so");
    EXPECT_EQ(请求.失败表[0].原因, "HTTP 500");
}

TEST(资源索引地址规则, 区分大小写) {
    support::Endpoints ep;
    ep.mirror = "https://mirror.test";
    ep.official_meta = "launchermeta.mojang.com";
    // Scheme and host are replaced together by the mirror, and "/v1/i.json" stays. A host in other
    // letter case is left alone.
    EXPECT_EQ(规则_资源索引地址("https://launchermeta.mojang.com/v1/i.json", ep),
              "https://mirror.test/v1/i.json");
    EXPECT_EQ(规则_资源索引地址("https://LAUNCHERMETA.mojang.com/v1/i.json", ep),
              "https://LAUNCHERMETA.mojang.com/v1/i.json");
}

}  // namespace
}  // namespace orv::download::test
