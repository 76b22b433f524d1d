// The authlib-injector agent from the download API: fetched, checked against the record's
// SHA-256, kept with its version, refreshed for a newer build, never named when a check fails.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "accounts/external_agent.h"
#include "demo_names.h"
#include "platform/files.h"
#include "platform/url_reader.h"
#include "startup/base64.h"
#include "support/demo_world.h"
#include "support/temp_folder.h"

namespace orv::accounts {
namespace {

const std::string kLatest = std::string(demo::kInjectorMirrorPrefix) + "/artifact/latest.json";

class ExternalAgent : public ::testing::Test {
  protected:
    // A mirror whose record (when given) replaces the demo's own.
    void start(std::optional<nlohmann::json> record = std::nullopt) {
        auto options = demo::default_mirror_options();
        if (record) options.replaced_files[kLatest] = record->dump();
        // The record may name the jar on the mirror before: that one stays up.
        previous_ = std::move(mirror_);
        mirror_ = test::start_demo_mirror(std::move(options));
        ASSERT_TRUE(mirror_);
        endpoints = support::default_endpoints();
        endpoints.mirror = mirror_->base_url();
        endpoints.authlib_injector_download = "http://127.0.0.1:1";  // never reached
    }
    void SetUp() override { start(); }

    std::string served(const std::string& path) const {
        return platform::url_read(mirror_->base_url() + path);
    }
    std::string folder() const { return 外置_代理目录(game); }
    代理准备结果 prepare() const { return 外置_准备代理(game, endpoints, {}); }

    test::TempFolder run;
    std::string game = run / ".minecraft";
    support::Endpoints endpoints;
    std::unique_ptr<demo::DemoMirror> mirror_, previous_;
};

TEST_F(ExternalAgent, IsFetchedCheckedAndKeptWithItsVersion) {
    auto r = prepare();
    ASSERT_FALSE(r.路径.empty()) << r.错误;
    EXPECT_EQ(r.版本, demo::kInjectorVersion);
    EXPECT_EQ(r.路径, folder() + "/authlib-injector-1.0-demo.jar");
    nlohmann::json record = nlohmann::json::parse(served(kLatest));
    EXPECT_EQ(sha256_hex(platform::read_file(r.路径).value_or("")), record["checksums"]["sha256"]);
    auto kept = nlohmann::json::parse(
        platform::read_file(folder() + "/authlib-injector.json").value_or("null"));
    EXPECT_EQ(kept["build_number"], 1);
    EXPECT_EQ(kept["version"], demo::kInjectorVersion);

    // With the API unreachable the kept, checked jar still serves.
    endpoints.mirror = "http://127.0.0.1:1";
    auto again = prepare();
    EXPECT_EQ(again.路径, r.路径) << again.错误;
}

TEST_F(ExternalAgent, ANewerBuildReplacesTheKeptOne) {
    ASSERT_FALSE(prepare().路径.empty());
    nlohmann::json newer = nlohmann::json::parse(served(kLatest));
    newer["build_number"] = 2;
    newer["version"] = "1.1-demo";
    start(newer);
    auto r = prepare();
    EXPECT_EQ(r.路径, folder() + "/authlib-injector-1.1-demo.jar") << r.错误;
    EXPECT_EQ(r.版本, "1.1-demo");
}

TEST_F(ExternalAgent, AJarWhoseDigestDiffersIsRefusedAndNeverNamed) {
    nlohmann::json forged = nlohmann::json::parse(served(kLatest));
    forged["checksums"]["sha256"] = std::string(64, 'a');
    start(forged);
    auto r = prepare();
    EXPECT_TRUE(r.路径.empty());
    EXPECT_NE(r.错误.find("SHA-256 校验失败"), std::string::npos) << r.错误;
    EXPECT_NE(r.错误.find(forged["download_url"].get<std::string>()), std::string::npos);
    EXPECT_FALSE(platform::file_exists(folder() + "/authlib-injector-1.0-demo.jar"));
}

TEST_F(ExternalAgent, AKeptJarChangedOnDiskIsNotUsed) {
    auto first = prepare();
    ASSERT_FALSE(first.路径.empty()) << first.错误;
    platform::write_file_atomic(first.路径, "PK\x03\x04 something else");
    // Nothing to fetch a good copy from: no jar at all rather than the changed one.
    endpoints.mirror = "http://127.0.0.1:1";
    auto r = prepare();
    EXPECT_TRUE(r.路径.empty());
    EXPECT_NE(r.错误.find("无法获取 authlib-injector 的版本信息"), std::string::npos) << r.错误;
    // With the API back, a checked copy replaces it.
    endpoints.mirror = mirror_->base_url();
    EXPECT_EQ(prepare().路径, first.路径);
    EXPECT_EQ(sha256_hex(platform::read_file(first.路径).value_or("")),
              nlohmann::json::parse(served(kLatest))["checksums"]["sha256"]);
}

TEST_F(ExternalAgent, TheProjectsOwnApiIsTheFallback) {
    endpoints.authlib_injector_api = mirror_->base_url() + "/no-such-api";
    endpoints.authlib_injector_download =
        mirror_->base_url() + std::string(demo::kInjectorMirrorPrefix);
    auto r = prepare();
    EXPECT_FALSE(r.路径.empty()) << r.错误;
}

TEST(ExternalAgentRecord, NeedsEveryPartOfTheRecord) {
    const std::string sha(64, 'b');
    auto record = [&](nlohmann::json patch) {
        nlohmann::json r = {{"build_number", 3},
                            {"version", "1.2.5"},
                            {"download_url", "https://example.test/a.jar"},
                            {"checksums", {{"sha256", sha}}}};
        r.merge_patch(patch);
        return r.dump();
    };
    auto ok = 外置_解析制品记录(record(nlohmann::json::object()));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->构建号, 3);
    EXPECT_EQ(ok->SHA256, sha);
    EXPECT_EQ(
        外置_解析制品记录(record({{"checksums", {{"sha256", std::string(64, 'B')}}}}))->SHA256,
        sha);
    for (nlohmann::json bad : {nlohmann::json{{"build_number", nullptr}},
                               {{"build_number", "3"}},
                               {{"build_number", 0}},
                               {{"version", nullptr}},
                               {{"download_url", "file:///etc/passwd"}},
                               {{"checksums", nullptr}},
                               {{"checksums", {{"sha256", "abc"}}}},
                               {{"checksums", {{"sha256", std::string(64, 'z')}}}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_FALSE(外置_解析制品记录(record(bad)));
    }
    EXPECT_FALSE(外置_解析制品记录("<html></html>"));
}

}  // namespace
}  // namespace orv::accounts
