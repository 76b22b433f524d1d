// `install KIND ROW-OR-NAME [--isolate]`: installs one catalogue row as the installer window's
// button does, with terminal progress and the window's messages, completing the version's
// libraries as a launch would. Exit 0 only when the version can be launched afterwards; a
// version cut short is not listed.
// `install fabric|quilt LOADER --game VERSION` installs a loader build as a child version (the
// loader version is the name its catalogue row installs under).
#include <cstdio>
#include <future>

#include "cli/commands.h"
#include "cli/install_terminal.h"
#include "cli/messages.h"
#include "cli/named_catalogue.h"
#include "installer/install_controller.h"
#include "platform/terminal.h"
#include "startup/shared_state.h"

namespace orv::cli {
namespace {

using installer::目录种类;

// Row k when the text is a number, else the row that installs under that name.
const installer::版本条目* 选行(const installer::版本条目表& 表, 目录种类 kind,
                                const std::string& 文本) {
    if (!文本.empty() && 文本.find_first_not_of("0123456789") == std::string::npos)
        return 文本.size() > 9 ? nullptr : 表.行(std::stoul(文本));
    for (const auto& e : 表.条目())
        if (installer::安装名称(kind, e) == 文本) return &e;
    return nullptr;
}

// The install on the controller's worker, Ctrl-C asking it to stop; its result.
installer::安装结果 运行安装(终端安装界面& 界面, installer::安装环境 环境, 目录种类 kind,
                             installer::版本条目 条目, bool& 中断) {
    std::promise<installer::安装结果> done;
    auto result = done.get_future();
    installer::安装控制器 控制器(界面);
    std::stop_source quit;
    界面.置停止(quit.get_token());
    platform::interrupt_watch ctrl_c([&] {
        中断 = true;
        quit.request_stop();
        控制器.请求停止();
    });
    控制器.安装(std::move(环境), kind, std::move(条目),
                [&done](installer::安装结果 r) { done.set_value(std::move(r)); });
    auto r = result.get();
    控制器.停止();
    return r;
}

// The install's result as the exit status (its messages are printed already).
int 完成安装(const installer::安装结果& r, bool interrupted) {
    if (interrupted || r.结局 == installer::安装结局::已停止) {
        std::fprintf(stderr, "安装已中断。\n");
        return 已中断;
    }
    if (r.结局 != installer::安装结局::已安装) return 失败;
    std::printf("%s\n", r.版本.c_str());
    return 成功;
}

int 安装命令(const 命令环境& env) {
    int status = 成功;
    auto named = 取命令目录(env, "install", status);
    if (!named) return status;
    const 目录种类 kind = named->种类;
    const 共享状态& state = 全局状态();
    const installer::版本条目表& catalogue = named->结果.表;
    const installer::版本条目* row = 选行(catalogue, kind, env.位置参数[1]);
    if (row == nullptr)
        return 报告失败("目录中没有这一行: " + env.位置参数[1] + "（用 catalogue " +
                        env.位置参数[0] + " 查看）");
    installer::安装环境 环境 = installer::安装环境_取自(state);
    环境.强制隔离 = env.有("--isolate");
    环境.补全支持库 = true;
    终端安装界面 界面(终端回答_取自(env), download::下载选项_取自(state));
    bool interrupted = false;
    auto r = 运行安装(界面, 环境, kind, *row, interrupted);
    installer::删除工作目录(state.游戏目录);
    return 完成安装(r, interrupted);
}

命令注册 注册{{
    .名称 = "install",
    .参数 = "目录 行号或名称",
    .最少参数 = 2,
    .最多参数 = 2,
    .概要 = "安装目录中的一行（原版、Forge、OptiFine、LiteLoader、新版 Forge、NeoForge、Fabric、"
            "Quilt）",
    .说明 = "目录是 vanilla、forge、optifine、liteloader、forge-modern、neoforge、fabric 或\n"
            "quilt。forge-modern 和 neoforge 需要 --game，安装器的处理器在所选的 Java 上运行，\n"
            "名称如 1.20.1-forge-47.2.0、neoforge-20.4.80。fabric 和 quilt 安装 --game 所给游戏\n"
            "版本的一个加载器版本（写加载器版本号或 catalogue 列出的行号），作为继承该游戏版本的\n"
            "子版本；游戏版本缺少时先安装它。\n"
            "安装 catalogue 列出的一行：写行号，或写它安装出的名称（原版的版本号、Forge 的\n"
            "版本名如 1.12.2-forge14.23.5.2847、OptiFine_… 或 liteloader-… 的文件名，不带\n"
            ".jar）。OptiFine 和 LiteLoader 放入其游戏版本的 mods 文件夹。安装后补全该版本的\n"
            "支持库；成功时在标准输出打印可以启动的版本名，退出状态为 0，只有该版本此后可以\n"
            "启动时才如此；被 Ctrl-C 中断或失败的安装不会出现在 list 中，再次安装即可完成。\n"
            "提示在终端上回答；不是终端时取默认按钮，除非给出 --yes 或 --no。",
    .选项表 = {选项_是(),
               选项_否(),
               {"", "--isolate",
                "启用版本隔离：新版本（或 OptiFine、LiteLoader 的游戏版本）使用自己的文件夹，"
                "即使还没有启动过游戏"},
               {"", "--game", "forge-modern、neoforge、fabric、quilt: 所属的游戏版本", "游戏版本"}},
    .执行 = 安装命令,
}};

}  // namespace
}  // namespace orv::cli
