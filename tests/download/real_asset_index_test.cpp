// The asset indexes the game's makers publish: every distinct object is queued once, at the
// place the index's kind gives it (the object store, or the legacy name below "assets").
#include <nlohmann/json.hpp>
#include <set>

#include "download/asset_download.h"
#include "download_fixture.h"
#include "platform/files.h"
#include "support/real_data.h"

namespace orv::download::test {
namespace {

class 真实资源索引 : public 下载测试 {};

TEST_F(真实资源索引, 每个不同对象只排一次且传统索引按名称存放) {
    ORV_REQUIRE_REAL_DATA();
    const struct {
        const char* 文件;
        const char* 名称;
        bool 传统;
    } 表[] = {
        {"assets/5.json", "5", false},
        {"assets/1.12.json", "1.12", false},
        {"assets/1.7.10.json", "1.7.10", false},
        {"assets/legacy.json", "legacy", true},
    };
    for (const auto& 例 : 表) {
        SCOPED_TRACE(例.文件);
        const auto text = platform::read_file(orv::test::real_data(例.文件).string());
        ASSERT_TRUE(text);
        const auto index = nlohmann::json::parse(*text);
        镜像.put(std::string("/idx/") + 例.名称 + ".json", *text);

        std::set<std::string> 应排;
        for (const auto& [name, object] : index["objects"].items()) {
            const std::string hash = object["hash"];
            应排.insert(例.传统
                            ? 选项.游戏目录 + "/assets/" + name
                            : 选项.游戏目录 + "/assets/objects/" + hash.substr(0, 2) + "/" + hash);
        }
        // Only what is queued matters here: the run itself is stopped before it starts.
        录制界面 界面;
        界面.选项 = &选项;
        资源下载环境 环境{选项.游戏目录, 选项.端点};
        下载请求 请求;
        std::stop_source 已停止;
        已停止.request_stop();
        资源下载({例.名称, 镜像.base() + "/idx/" + 例.名称 + ".json"}, 0, 环境, 请求, 界面,
                 已停止.get_token());

        const std::set<std::string> 已排(请求.下载路径表.begin(), 请求.下载路径表.end());
        EXPECT_EQ(已排.size(), 请求.下载路径表.size()) << "a target queued twice";
        EXPECT_EQ(已排, 应排);
        ASSERT_EQ(请求.下载地址表.size(), 请求.下载路径表.size());
        for (const std::string& address : 请求.下载地址表)
            EXPECT_EQ(address.rfind(选项.端点.mirror, 0), 0u) << address;
    }
}

}  // namespace
}  // namespace orv::download::test
