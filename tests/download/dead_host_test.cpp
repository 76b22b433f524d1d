// Dead hosts cost one round of time-outs per run, not one per task and retry: a host that
// takes connections and never answers, and one that refuses them.
#include "download/redirect.h"
#include "download_fixture.h"
#include "platform/files.h"
#include "support/dead_hosts.h"

namespace orv::download::test {
namespace {

constexpr int kFiles = 30;  // three batches of ten

class 死主机测试 : public 下载测试 {
  protected:
    下载请求 请求;

    // kFiles library entries on `base`, each with its fallback below {mirror-alt}.
    void 列出(const std::string& base) {
        请求.下载类型 = 下载种类::支持库;
        for (int i = 0; i < kFiles; ++i) {
            std::string path = "/maven/org/l" + std::to_string(i) + ".jar";
            请求.下载地址表.push_back(base + path);
            请求.下载路径表.push_back(游戏("libraries/org/l" + std::to_string(i) + ".jar"));
        }
    }
};

TEST_F(死主机测试, 从不回答的主机只等一轮) {
    orv::test::SilentHost mirror, alt;
    选项.端点.mirror = mirror.base();
    选项.端点.mirror_alt = alt.base();
    选项.传输.应答超时ms = 1000;
    列出(mirror.base());
    录制界面 界面;
    ASSERT_TRUE(有限运行(请求, 界面, 选项));
    ASSERT_EQ(请求.失败表.size(), static_cast<size_t>(kFiles));
    for (const auto& f : 请求.失败表) EXPECT_NE(f.原因.find("无应答"), std::string::npos) << f.原因;
    // Only the first batch reached each host: the later tasks and every retry were spared.
    EXPECT_GE(mirror.connections(), 1);
    EXPECT_LT(mirror.connections(), kFiles);
    EXPECT_LT(alt.connections(), kFiles);
}

// A refused host sends its tasks straight on to {mirror-alt}: with retries 60 s apart, any
// retry waited for would outlast the run's limit.
TEST_F(死主机测试, 拒绝连接的主机不等重试就改用备用镜像) {
    const std::string refused = orv::test::refused_base();
    选项.端点.mirror = refused;
    选项.传输.重试间隔ms = 60000;
    列出(refused);
    for (int i = 0; i < kFiles; ++i)
        备用镜像.put("/maven/org/l" + std::to_string(i) + ".jar", "lib" + std::to_string(i));
    录制界面 界面;
    ASSERT_TRUE(有限运行(请求, 界面, 选项, {}, std::chrono::seconds(30)));
    EXPECT_TRUE(请求.失败表.empty());
    EXPECT_EQ(*platform::read_file(游戏("libraries/org/l7.jar")), "lib7");
    EXPECT_EQ(请求.下载地址表[7], 备用镜像.base() + "/maven/org/l7.jar");
}

// A host that has answered in this run keeps the ordinary retries: one silent request among
// good ones is retried, not given up on.
TEST_F(死主机测试, 回答过的主机照常重试) {
    选项.传输.应答超时ms = 500;
    镜像.put("/ok", "ok");
    镜像.put("/slow", "slow");
    镜像.silent("/slow", 1);
    请求.下载地址表 = {镜像.base() + "/ok", 镜像.base() + "/slow"};
    请求.下载路径表 = {游戏("ok"), 游戏("slow")};
    录制界面 界面;
    ASSERT_TRUE(有限运行(请求, 界面, 选项));
    EXPECT_TRUE(请求.失败表.empty());
    EXPECT_EQ(*platform::read_file(游戏("slow")), "slow");
    EXPECT_EQ(镜像.gets("/slow"), 2);
}

}  // namespace
}  // namespace orv::download::test
