#include "startup/startup_settings.h"

#include <cmath>

#include "platform/files.h"
#include "startup/crash_stack.h"
#include "startup/password_file.h"
#include "startup/settings.h"
#include "support/url_segment.h"

namespace orv {
namespace {

// The launcher's Java executable inside the "bin" folder; there is no separate windowless one.
constexpr std::string_view kJava程序 = "java";

void 读启动器设置(共享状态& 状态, const 设置& 配置) {
    状态.玩家名字 = 配置.取(文本键::玩家名字);
    状态.最大内存 = 配置.取(文本键::最大内存);
    状态.JAVA路径 = 配置.取(文本键::JAVA路径);
    状态.是否正版登陆 = 配置.取(开关键::是否正版登陆);
    状态.正版密码.clear();
    if (状态.是否正版登陆) 状态.正版密码 = 读取保存的密码(状态.游戏目录, 密码文件口令(配置));
}

// True when the account cannot log in as it stands and the settings window must come first.
bool 读统一登录(共享状态& 状态, const 设置& 配置, 启动设置结果& 结果) {
    状态.统一登录启用 = 配置.取(开关键::统一登录启用);
    if (!状态.统一登录启用) {
        状态.统一登录ID.clear();
        状态.统一登录地址.clear();
        状态.TokenA.clear();
        状态.TokenC.clear();
        状态.UUID.clear();
        return false;
    }
    状态.统一登录ID = 配置.取(文本键::统一登录ID);
    状态.统一登录地址 = 状态.端点.unified_api + "/" + 网址_转义路径段(状态.统一登录ID) + "/";
    状态.TokenA = 配置.取(文本键::TokenA);
    状态.TokenC = 配置.取(文本键::TokenC);
    状态.UUID = 配置.取(文本键::UUID);
    结果.启动服务器状态线程 = !状态.统一登录ID.empty();
    return 状态.统一登录ID.empty() || 状态.TokenA.empty() || 状态.TokenC.empty();
}

信息框参数 警告(std::string 文本) {
    信息框参数 参数;
    参数.标题 = "提示 :";
    参数.图标 = 信息框图标::警告;
    参数.文本 = std::move(文本);
    参数.按钮 = {"确认"};
    return 参数;
}

// Memory and Java path are recomputed together whenever any of the three essentials is empty.
void 填首次默认值(共享状态& 状态, const 设置& 配置, uint64_t 总内存MB, 信息框接口& 界面,
                  首次默认值 保存) {
    auto 写 = [&](文本键 键, std::string_view 值) {
        if (保存 == 首次默认值::写入文件) 配置.置(键, 值);
    };
    // Without a Java the 32-bit rule applies, whatever architecture discovery reported.
    bool no_java = 状态.JAVA信息[0].empty();
    if (no_java) 状态.JAVA信息[2] = "x86";
    状态.最大内存 = 默认内存(状态.JAVA信息[2], 总内存MB);
    写(文本键::最大内存, 状态.最大内存);
    if (no_java) 界面.信息框(警告("没有找到java安装路径，请手动指定!"));
    状态.JAVA路径 = 状态.JAVA信息[1] + std::string(kJava程序);
    写(文本键::JAVA路径, 状态.JAVA路径);
    if (状态.玩家名字.empty()) {
        状态.TokenA.clear();
        状态.TokenC.clear();
        写(文本键::TokenA, "");
        写(文本键::TokenC, "");
    }
}

}  // namespace

std::string 默认内存(std::string_view 架构, uint64_t 总内存MB) {
    std::string small = 总内存MB > 2048 ? "2000" : "1024";
    if (架构 != "x64") return small;
    double total = static_cast<double>(总内存MB);
    double gb = total / 1024.0;
    double mb = (gb - std::floor(gb) > 1e-7) ? std::round(gb) * 1024.0 / 2.0 : total / 2.0;
    // An unknown total (0) or a tiny one must not give "0", which Java refuses as a heap size.
    uint64_t result = static_cast<uint64_t>(mb);
    return result == 0 ? small : std::to_string(result);
}

信息框参数 设置未保存提示(std::string_view 原因) {
    return 警告("设置未能保存: " + std::string(原因));
}

信息框参数 玩家名长度提示() {
    return 警告("请确认玩家名至少有3个字符（一个汉字算2个）。");
}

启动设置结果 启动_读取设置(共享状态& 状态, const std::array<std::string, 3>& JAVA信息,
                           uint64_t 总内存MB, 信息框接口& 界面, 首次默认值 保存) {
    ORV_例程("公用集", "启动_读取设置");
    启动设置结果 结果;
    // Writing would replace the link by a copy of a file from elsewhere, writing through it
    // would change that file: the settings are read and the player is told once.
    const bool 链接 = 配置_只读链接(状态.配置文件);
    if (链接)
        界面.信息框(
            警告("设置文件 vrnconfig.ini 是指向运行目录以外的文件的链接，"
                 "启动器只读取其中的设置，更改的设置不会被保存。"));
    // A settings write cut short by a crash left its temporary file beside the settings.
    if (保存 == 首次默认值::写入文件)
        platform::remove_stale_replacements(platform::parent_folder(状态.配置文件));
    状态.JAVA信息 = JAVA信息;
    设置 配置(状态.配置文件);
    读启动器设置(状态, 配置);
    结果.先显示设置窗口 = 读统一登录(状态, 配置, 结果);
    if (状态.玩家名字.empty() || 状态.最大内存.empty() || 状态.JAVA路径.empty()) {
        填首次默认值(状态, 配置, 总内存MB, 界面, 保存);
        结果.先显示设置窗口 = true;
    }
    // Writes refused for the disk's sake are told; the link's refusal was told above.
    if (std::string why = 配置.取写入失败(); !why.empty() && !链接)
        界面.信息框(设置未保存提示(why));
    return 结果;
}

}  // namespace orv
