#include "accounts/external_launch.h"

#include "accounts/external_agent.h"
#include "accounts/external_url.h"
#include "startup/base64.h"

namespace orv::accounts {

std::vector<std::string> 外置_JVM参数(const 外置账户& 账户, std::string_view 代理jar,
                                      std::string_view 元数据) {
    std::vector<std::string> out{"-javaagent:" + std::string(代理jar) + "=" + 账户.API根};
    if (!元数据.empty())
        out.push_back("-Dauthlibinjector.yggdrasil.prefetched=" + base64_encode(元数据));
    return out;
}

外置启动准备 外置_准备启动(const 外置账户& 账户, const std::string& 游戏目录,
                           const support::Endpoints& 端点, const auth::HTTP限制& 限制) {
    外置启动准备 r;
    代理准备结果 agent = 外置_准备代理(游戏目录, 端点, 限制);
    if (agent.路径.empty()) {
        r.错误 = agent.错误;
        return r;
    }
    r.提示 = agent.提示;
    // Only a document that reads as the server's metadata is handed over.
    std::string metadata = platform::url_read(账户.API根, 外置_读取选项(限制));
    if (!外置_解析元数据(账户.API根, metadata)) metadata.clear();
    r.JVM参数 = 外置_JVM参数(账户, agent.路径, metadata);
    return r;
}

}  // namespace orv::accounts
