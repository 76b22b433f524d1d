#include "launch/command_line.h"

#include <charconv>

#include "download/mirror_rules.h"
#include "launch/command_split.h"
#include "launch/libraries.h"
#include "launch/offline_id.h"
#include "launch/version_chain.h"
#include "launch/version_list.h"
#include "orv_version.h"
#include "platform/files.h"

namespace orv::launch {

namespace {

std::string or_braces(const std::string& s) {
    return s.empty() ? "{}" : s;
}

std::vector<std::pair<std::string, std::string>> placeholder_table(const 启动目录& dirs,
                                                                   const 启动值& v,
                                                                   const 合并描述& m,
                                                                   const std::string& game) {
    std::string assets = dirs.游戏目录 + "/assets";
    std::string legacy = assets + "/virtual/legacy";
    std::vector<std::pair<std::string, std::string>> table{
        {"${auth_player_name}", v.玩家名},
        {"${version_name}", m.id},
        {"${game_directory}", game},
        {"${game_assets}", platform::folder_exists(legacy) ? legacy : assets},
        {"${assets_root}", assets},
        {"${assets_index_name}", m.资源},
        {"${auth_uuid}", v.档案标识.empty() ? 离线档案标识(v.玩家名) : v.档案标识},
        {"${auth_session}", or_braces(v.访问令牌)},
        {"${auth_access_token}", or_braces(v.访问令牌)},
        {"${user_properties}", or_braces(v.用户属性)},
        {"${user_type}", v.用户类型.empty() ? std::string("Legacy") : v.用户类型},
        {"${version_type}", "OrvLauncher"},
        // Accounts of the Xbox service only; for every other kind the game reads empty as none.
        {"${clientid}", v.客户端ID},
        {"${auth_xuid}", v.xuid},
    };
    return table;
}

// The descriptor's JVM placeholders. "${version_name}" there names the client jar the class path
// holds (loaders list "${version_name}.jar" among the jars to leave off the module path), which
// is a parent's when the version has no jar of its own.
std::vector<std::pair<std::string, std::string>> jvm_placeholder_table(const 启动目录& dirs,
                                                                       const std::string& natives,
                                                                       const std::string& cp,
                                                                       const std::string& jar) {
    return {
        {"${natives_directory}", natives},
        {"${launcher_name}", std::string(启动器名称)},
        {"${launcher_version}", std::string(启动器版本())},
        {"${classpath_separator}", ":"},
        {"${classpath}", cp},
        {"${library_directory}", dirs.游戏目录 + "/libraries"},
        {"${version_name}", jar},
        {"${primary_jar_name}", jar + ".jar"},  // merged descriptors' name for the same jar
    };
}

// The descriptor's JVM arguments but the library path and the class path (option and value),
// which the builder gives itself.
void append_jvm_arguments(std::vector<std::string>& out, const std::vector<std::string>& listed,
                          const std::vector<std::pair<std::string, std::string>>& table) {
    for (size_t i = 0; i < listed.size(); ++i) {
        if (是类路径选项(listed[i])) {
            ++i;
        } else if (!listed[i].starts_with("-Djava.library.path=")) {
            out.push_back(替换占位符(listed[i], table));
        }
    }
}

// Each library is followed by ':' and the client jar closes the list, so two libraries give
// "a.jar:b.jar:client.jar" and none gives the jar alone, without an empty entry. dirs.端点 must be
// set, since it is dereferenced here.
std::string class_path(const 版本链& chain, const 启动目录& dirs, const std::string& jar) {
    std::string cp;
    for (const std::string& path : 类路径(chain, 默认库环境(dirs.游戏目录, *dirs.端点))) {
        cp += path + ":";
    }
    return cp + 客户端jar路径(dirs.游戏目录, jar);
}

}  // namespace

bool 是类路径选项(std::string_view token) {
    return token == "-cp" || token == "-classpath" || token == "--class-path";
}

std::string_view 启动器版本() {
    return 启动器版本文本;
}

std::vector<std::string> 额外JVM参数(const 启动目录& dirs, std::string_view 统一登录ID) {
    std::vector<std::string> out;
    if (!统一登录ID.empty()) {
        // Java passes the text after '=' to the agent as its options, so the ID travels inside
        // this one argument.
        out.push_back("-javaagent:" + dirs.游戏目录 + "/nide8auth.jar=" + std::string(统一登录ID));
        out.push_back("-Dnide8auth.client=true");
    }
    for (std::string& t : 按命令行分割(固定JVM选项)) out.push_back(std::move(t));
    return out;
}

std::string 替换占位符(std::string token,
                       const std::vector<std::pair<std::string, std::string>>& table) {
    // Pairs are applied in table order, each to the result of the one before; a placeholder
    // without a pair stays in the token as written.
    for (const auto& [key, value] : table) token = download::替换_忽略大小写(token, key, value);
    return token;
}

启动命令 构建现代启动命令(const 启动目录& dirs, const 启动值& v) {
    文件检查器 check;
    return 构建现代启动命令(dirs, v, 读版本链(dirs.游戏目录, v.版本), check);
}

启动命令 构建现代启动命令(const 启动目录& dirs, const 启动值& v, const 版本链& chain,
                          文件检查器& check) {
    std::string game = v.隔离 ? 版本目录(dirs.游戏目录, v.版本) : dirs.游戏目录;
    合并描述 m = 合并版本链(chain, dirs.游戏目录, check);
    // Without any client jar in the chain the version's own (missing) jar is named, so the
    // class path never points into the versions folder itself.
    if (m.jar.empty()) m.jar = v.版本;

    启动命令 c;
    c.程序 = v.Java路径;
    c.工作目录 = game;
    c.appdata = game;
    c.参数.push_back("-Xmx" + v.最大内存 + "M");
    c.参数.insert(c.参数.end(), v.额外JVM参数.begin(), v.额外JVM参数.end());
    std::string natives = v.原生库目录.empty() ? dirs.游戏目录 + "/natives" : v.原生库目录;
    std::string cp = class_path(chain, dirs, m.jar);
    append_jvm_arguments(c.参数, m.JVM参数, jvm_placeholder_table(dirs, natives, cp, m.jar));
    c.参数.push_back("-Djava.library.path=" + natives);
    c.参数.push_back("-cp");
    c.参数.push_back(cp);
    c.主类位置 = c.参数.size();
    c.参数.push_back(m.主类);
    auto table = placeholder_table(dirs, v, m, game);
    for (const std::string& token : m.游戏参数) c.参数.push_back(替换占位符(token, table));
    for (std::string& t : 按命令行分割(v.后置参数)) c.参数.push_back(std::move(t));
    return c;
}

启动命令 构建旧版启动命令(const 启动目录& dirs, const std::string& 玩家名,
                          const std::string& 附加参数, const std::string& 最大内存,
                          const std::string& Java路径) {
    启动命令 c;
    c.程序 = Java路径;
    c.工作目录 = 旧版目录(dirs.游戏目录);
    c.appdata = dirs.运行目录;
    c.参数 = {"-Xincgc", "-Xmx" + 最大内存 + "m", "-cp",
              "jinput.jar:lwjgl.jar:lwjgl_util.jar:minecraft.jar", "-Djava.library.path=./natives"};
    c.主类位置 = c.参数.size();
    c.参数.push_back("net.minecraft.client.Minecraft");
    c.参数.push_back(玩家名);
    if (!附加参数.empty()) c.参数.push_back(附加参数);
    return c;
}

long 进程号(std::string_view 文本) {
    long pid = 0;
    auto [end, ec] = std::from_chars(文本.data(), 文本.data() + 文本.size(), pid);
    // The whole text must be a number: "1234" gives 1234, while "", "12a", "-5" and a value too
    // large for long give 0.
    if (ec != std::errc() || end != 文本.data() + 文本.size() || pid < 0) return 0;
    return pid;
}

}  // namespace orv::launch
