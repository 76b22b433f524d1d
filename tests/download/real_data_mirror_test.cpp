// Every address the published descriptors and loader profiles name reaches the mirror through
// the rewrite rules: a mirror-only player downloads nothing from an official host.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "download/mirror_rules.h"
#include "download/redirect.h"
#include "launch/pre_launch_check.h"
#include "launch/version_chain.h"
#include "support/ascii.h"
#include "support/real_data.h"
#include "support/temp_folder.h"

namespace orv::download::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The build's official hosts, with the mirror and its second base on test names.
support::Endpoints 端点() {
    support::Endpoints ep = support::default_endpoints();
    ep.mirror = "https://mirror.test";
    ep.mirror_alt = "https://mirror-alt.test";
    return ep;
}

json 读(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

std::vector<fs::path> 全部文件() {
    std::vector<fs::path> files;
    for (const char* folder : {"descriptors", "loaders"})
        for (const auto& e : fs::recursive_directory_iterator(orv::test::real_data(folder)))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    return files;
}

// Which rule an address takes: the library rules below "libraries" (a library's own "url" is
// the repository base its path is appended to), the metadata rule elsewhere.
struct 地址项 {
    std::string 地址;
    bool 库 = false;
    bool 基址 = false;
};

void 收集(const json& j, bool in_libraries, std::vector<地址项>& out) {
    if (j.is_array()) {
        for (const json& e : j) 收集(e, in_libraries, out);
        return;
    }
    if (!j.is_object()) return;
    for (const auto& [key, value] : j.items()) {
        if (value.is_string() && (key == "url" || key == "__url")) {
            std::string url = value.get<std::string>();
            if (url.starts_with("http")) out.push_back({url, in_libraries, !j.contains("path")});
        } else {
            收集(value, in_libraries || key == "libraries", out);
        }
    }
}

std::string 另一形式(const std::string& url) {
    if (url.starts_with("https://")) return "http://" + url.substr(8);
    return "https://" + url.substr(7);
}

std::string 改写(const 地址项& a, const std::string& url, const support::Endpoints& ep) {
    if (!a.库) return 规则_资源索引地址(url, ep);
    if (!a.基址) return 规则_库地址(url, ep);
    std::string base = url.ends_with('/') ? url : url + "/";
    return 规则_库地址(规则_库仓库基址(base, ep) + "org/x/y/1/y-1.jar", ep);
}

// Only the mirror, and no official host left anywhere in the address (not even as a path).
void 在镜像上(const std::string& address, const support::Endpoints& ep, const std::string& from) {
    EXPECT_TRUE(address.starts_with(ep.mirror + "/")) << address << "  from " << from;
    const std::string lower = ascii_lower(address);
    for (const std::string* host :
         {&ep.official_meta, &ep.official_piston_meta, &ep.official_piston_data,
          &ep.official_launcher, &ep.official_libraries, &ep.forge_files, &ep.forge_maven,
          &ep.neoforge_maven, &ep.fabric_maven, &ep.quilt_maven, &ep.liteloader_files})
        EXPECT_EQ(lower.find(ascii_lower(*host)), std::string::npos)
            << address << "  from " << from;
}

TEST(真实文件的镜像地址, 每个地址在两种协议形式下都改写到镜像) {
    ORV_REQUIRE_REAL_DATA();
    const support::Endpoints ep = 端点();
    size_t seen = 0;
    for (const fs::path& file : 全部文件()) {
        std::vector<地址项> addresses;
        收集(读(file), false, addresses);
        for (const 地址项& a : addresses) {
            for (const std::string& form : {a.地址, 另一形式(a.地址)}) {
                std::string mapped = 改写(a, form, ep);
                在镜像上(mapped, ep, form + " in " + file.filename().string());
                // Its list-mode fallback, when it has one, stays on the mirror's second base.
                std::string alt = 备用地址(mapped, ep);
                if (!alt.empty()) {
                    EXPECT_TRUE(alt.starts_with(ep.mirror_alt + "/maven/")) << alt;
                }
            }
            ++seen;
        }
    }
    EXPECT_GT(seen, 1000u);  // the files were found and read
}

// The addresses a launch actually queues: each chain installed with nothing else on disk, its
// missing libraries and natives as the file check hands them to the download window, and its
// asset index.
TEST(真实文件的镜像地址, 启动检查排队的地址都在镜像上) {
    ORV_REQUIRE_REAL_DATA();
    const support::Endpoints ep = 端点();
    struct 链 {
        std::vector<std::pair<const char*, const char*>> 版本;  // child first: (file, id)
    } chains[] = {
        {{{"loaders/neoforge/21.1.209/version.json", "neoforge-21.1.209"},
          {"descriptors/mojang/1.21.1.json", "1.21.1"}}},
        {{{"loaders/forge/1.20.1-47.3.0/version.json", "1.20.1-forge-47.3.0"},
          {"descriptors/mojang/1.20.1.json", "1.20.1"}}},
        {{{"loaders/fabric/fabric-loader-0.15.11-1.20.1.json", "fabric-loader-0.15.11-1.20.1"},
          {"descriptors/mojang/1.20.1.json", "1.20.1"}}},
        {{{"loaders/forge/1.12.2-14.23.5.2860/version.json", "1.12.2-forge-14.23.5.2860"},
          {"descriptors/mojang/1.12.2.json", "1.12.2"}}},
        {{{"loaders/forge/1.7.10-Forge10.13.3.1400-1.7.10.json", "1.7.10-Forge10.13.3.1400-1.7.10"},
          {"descriptors/mojang/1.7.10.json", "1.7.10"}}},
        {{{"loaders/liteloader-chain/...Mcndyx.json", "...Mcndyx"},
          {"loaders/liteloader-chain/..Mcndyx.json", "..Mcndyx"},
          {"loaders/liteloader-chain/1.7.10.json", "1.7.10"}}},
        {{{"loaders/merged/1.20.1-Forge.json", "1.20.1-Forge"}}},
        {{{"descriptors/mojang/26.2.json", "26.2"}}},
        {{{"descriptors/mojang/1.13.2.json", "1.13.2"}}},
        {{{"descriptors/voxelum/1.14.4.json", "1.14.4"}}},
    };
    for (const 链& c : chains) {
        orv::test::TempFolder run;
        const std::string game = run / ".minecraft";
        for (const auto& [file, id] : c.版本) {
            std::ifstream in(orv::test::real_data(file));
            std::string text((std::istreambuf_iterator<char>(in)), {});
            run.write(".minecraft/versions/" + std::string(id) + "/" + id + ".json", text);
        }
        const std::string child = c.版本.front().second;
        launch::支持库检查 check = launch::检查支持库(game, ep, child);
        ASSERT_EQ(check.结果, launch::支持库检查结果::缺少支持库) << child;
        下载请求 请求;
        launch::填入支持库下载(check.缺少, ep, 请求);
        EXPECT_EQ(请求.下载地址表.size(), check.缺少.size()) << child;
        for (const std::string& address : 请求.下载地址表) 在镜像上(address, ep, child);
        std::vector<std::string> index = launch::取资源索引(game, child);
        if (index.size() >= 2 && index[0] != "old")
            在镜像上(规则_资源索引地址(index[1], ep), ep, child);
    }
}

}  // namespace
}  // namespace orv::download::test
