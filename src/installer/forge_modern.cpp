/*
 * Installs versions whose installer jar carries a profile with processors, Java programs that have
 * to run on this machine. 安装处理器目录行 downloads the installer of a catalogue row and passes it to
 * 安装处理器版本, which runs 安装步骤 and turns the outcome into a result and a message. The steps build on
 * one another: descriptor and game version, parent, libraries, data values, Java, processors, and
 * the descriptor file last. They share one 安装上下文, whose data map 读取数据 fills for the later
 * resolving of arguments and outputs, and whose error text becomes the message.
 */
#include "installer/forge_modern.h"

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "download/mirror_addresses.h"
#include "download/mirror_rules.h"
#include "download/part_file.h"
#include "installer/install_steps.h"
#include "launch/descriptor.h"
#include "launch/java_choice.h"
#include "launch/version_list.h"
#include "launch/zip_entry.h"
#include "platform/files.h"
#include "platform/process.h"
#include "runtime/runtime_store.h"
#include "startup/java_runtime.h"
#include "support/json_parse.h"
#include "support/path_rule.h"
#include "support/visible_text.h"

namespace orv::installer {

namespace {

using json = nlohmann::ordered_json;

constexpr size_t 保留行数 = 10;  // the last lines a failing processor's message shows

// A value that is not an object, a missing member and a non-string member all read as empty, so
// callers may pass whatever the profile holds.
std::string 文本成员(const json& o, const char* key) {
    if (!o.is_object()) return {};
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Streams an installer entry to base/relative, never through a link or a file planted on the
// way. Empty when done, else why not.
std::string 取出其下(const std::string& 安装器, const std::string& 条目, const std::string& base,
                     const std::string& relative) {
    const std::string target = base + "/" + relative;
    // The way is checked after the folders are made and before the entry is written, so the check
    // sees the folders the write will use.
    if (!platform::make_folders(platform::parent_folder(target)) ||
        !platform::only_folders_on_the_way(base, relative))
        return launch::条目错误说明(launch::条目错误::写入失败);
    return launch::条目错误说明(launch::解压条目到文件(安装器, 条目, target));
}

// What one install knows: its folders, the installer, the data values and the failure text.
struct 安装上下文 {
    // References, so the window and environment must outlive the context; it lives only for one
    // call of 安装处理器版本.
    安装界面& 界面;
    const 安装环境& 环境;
    std::string 安装器, 工作, 库目录, 游戏版本;
    // Holds finished values: 解析 returns an entry as it stands and does not resolve it a second
    // time.
    std::map<std::string, std::string> 数据;
    std::string 错误;

    // Keeps the first reason, since later ones are usually its consequences, and returns false so
    // that a step can fail in one statement.
    bool 失败(std::string text) {
        if (错误.empty()) 错误 = std::move(text);
        return false;
    }

    std::optional<std::string> 库文件(std::string_view 坐标) {
        auto rel = maven路径(坐标);
        if (!rel) return std::nullopt;
        return 库目录 + "/" + *rel;
    }

    // A value of the profile: "[maven]" a library, "'text'" a literal, "{KEY}" a data entry or
    // one of the fixed names; anything else as it stands.
    std::optional<std::string> 解析(const std::string& v) {
        if (v.size() >= 2 && v.front() == '[' && v.back() == ']')
            return 库文件(std::string_view(v).substr(1, v.size() - 2));
        // A lone quote is both the first and the last character; the length test keeps size() - 2
        // from wrapping around.
        if (v.size() >= 2 && v.front() == '\'' && v.back() == '\'')
            return v.substr(1, v.size() - 2);
        if (v.size() >= 2 && v.front() == '{' && v.back() == '}') {
            std::string key = v.substr(1, v.size() - 2);
            // The fixed names are looked up before the map, so a data entry of the same name
            // cannot replace them.
            if (key == "SIDE") return std::string("client");
            if (key == "ROOT") return 环境.游戏目录;
            if (key == "LIBRARY_DIR") return 库目录;
            if (key == "INSTALLER") return 安装器;
            if (key == "MINECRAFT_VERSION") return 游戏版本;
            if (key == "MINECRAFT_JAR") return 原版jar(环境, 游戏版本);
            auto it = 数据.find(key);
            // An unknown key gives no value, which callers can tell from an entry that is empty.
            if (it == 数据.end()) return std::nullopt;
            return it->second;
        }
        return v;
    }
};

// The data entries' client values; "/path" entries are taken out of the installer into the
// work folder.
bool 读取数据(安装上下文& c, const json& data) {
    if (!data.is_object()) return true;
    for (const auto& [key, sides] : data.items()) {
        std::string v = 文本成员(sides, "client");
        if (v.starts_with("/")) {
            // For "/data/client.bin" rel is "data/client.bin"; the entry of that name is unpacked
            // to "data/data/client.bin" below the work folder, and that path becomes the value.
            std::string rel = v.substr(1);
            if (!安全相对路径(rel)) return c.失败("安装配置中的数据路径不安全: " + v);
            if (std::string why = 取出其下(c.安装器, rel, c.工作, "data/" + rel); !why.empty())
                return c.失败("无法从安装器取出数据: " + v + "（" + why + "）");
            c.数据[key] = c.工作 + "/data/" + rel;
            continue;
        }
        if (v.starts_with("[") && !c.解析(v)) return c.失败("安装配置中的库名称不安全: " + v);
        // A value that cannot be resolved is kept as written. Entries are read in the profile's
        // order, so a "{KEY}" finds only those above it.
        c.数据[key] = c.解析(v).value_or(v);
    }
    return true;
}

// The profile's libraries: present and matching ones stay, those without an address come out
// of the installer's "maven/" folder, the rest are fetched through the download window.
bool 准备库(安装上下文& c, const json& libraries, const std::stop_token& 停止) {
    download::下载请求 请求;
    请求.下载类型 = download::下载种类::安装文件;
    请求.下载名称 = "支持库";
    if (!libraries.is_array()) return true;
    for (const json& lib : libraries) {
        // Without a download record this is an empty object; the reads below then give empty
        // texts, and the path comes from the library's name.
        const json artifact =
            lib.is_object() && lib.contains("downloads") && lib["downloads"].is_object()
                ? lib["downloads"].value("artifact", json::object())
                : json::object();
        std::string rel = 文本成员(artifact, "path");
        if (rel.empty()) rel = maven路径(文本成员(lib, "name")).value_or("");
        if (rel.empty() || !安全相对路径(rel))
            return c.失败("安装配置中的库路径不安全: " + 文本成员(lib, "name"));
        download::文件校验 check;
        check.哈希 = 文本成员(artifact, "sha1");
        if (artifact.contains("size") && artifact["size"].is_number_unsigned())
            check.大小 = artifact["size"].get<std::uint64_t>();
        const std::string target = c.库目录 + "/" + rel;
        if (platform::plain_file_exists(target) && download::文件相符(target, check)) continue;
        std::string url = 文本成员(artifact, "url");
        if (url.empty()) {
            // The entry lies under "maven/" in the jar but lands directly in the library folder,
            // and its content is checked like a download's.
            if (!取出其下(c.安装器, "maven/" + rel, c.库目录, rel).empty() ||
                !download::文件相符(target, check)) {
                // A partial or mismatching file must not stay in the library folder, where other
                // versions look too.
                platform::remove_file(target);
                return c.失败("安装器中缺少支持库: " + rel);
            }
            continue;
        }
        // The download window does the writing here, so the check that 取出其下 makes for unpacked
        // files is made beforehand.
        if (!platform::make_folders(platform::parent_folder(target)) ||
            !platform::only_folders_on_the_way(c.库目录, rel))
            return c.失败("支持库的文件夹不可用: " + rel);
        请求.下载地址表.push_back(download::规则_库地址(url, c.环境.端点));
        请求.下载路径表.push_back(target);
        请求.校验表.push_back(check);
    }
    if (请求.下载地址表.empty()) return true;
    // The text matters: 安装处理器版本 compares the error with 下载失败文本 and reports an interruption without
    // a message.
    if (停止.stop_requested() || !c.界面.打开下载窗口(请求, 停止))
        return c.失败(std::string(下载失败文本));
    for (size_t i = 0; i < 请求.下载路径表.size(); ++i) {
        // The window's true only says that the run was not aborted; whether each file arrived
        // whole is decided here.
        if (!download::文件相符(请求.下载路径表[i], 请求.校验表[i]))
            return c.失败("支持库下载不完整: " + 请求.下载路径表[i]);
    }
    return true;
}

// A processor's declared outputs as file → SHA-1. Every file must lie below the game or work
// folder.
bool 读取输出(安装上下文& c, const json& outputs, std::map<std::string, std::string>& out) {
    if (!outputs.is_object()) return true;
    for (const auto& [k, v] : outputs.items()) {
        auto file = c.解析(k);
        auto sha1 = v.is_string() ? c.解析(v.get<std::string>()) : std::nullopt;
        // The resolved path is tested and not the key, because a key such as "{NAME}" does not
        // show where its file lies.
        if (!file || !(在目录之下(*file, c.环境.游戏目录) || 在目录之下(*file, c.工作)))
            return c.失败("处理器的输出路径不安全: " + k);
        if (!sha1 || !download::是SHA1(*sha1)) return c.失败("处理器的输出校验无效: " + k);
        out[*file] = *sha1;
    }
    return true;
}

// An empty map matches, so a caller that wants to skip work must test for declared outputs itself.
// 不符 receives the first failing file in path order.
bool 输出相符(const std::map<std::string, std::string>& outputs, std::string* 不符 = nullptr) {
    for (const auto& [file, sha1] : outputs) {
        // The profile declares no size for outputs, so only the hash is given.
        if (!platform::plain_file_exists(file) || !download::文件相符(file, {std::nullopt, sha1})) {
            if (不符 != nullptr) *不符 = file;
            return false;
        }
    }
    return true;
}

// "a\r\nb\n" gives "a" and "b": carriage returns go, and a final line break adds no empty line.
// Empty lines in between are kept.
std::vector<std::string> 文本行(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The processor's command: its jar and class path, the jar manifest's main class, the
// resolved arguments.
bool 处理器命令(安装上下文& c, const json& p, const std::string& java, platform::进程参数& cmd) {
    auto jar = c.库文件(文本成员(p, "jar"));
    // 准备库 has to run before this, as the jar and class path are only looked up in the library
    // folder, not fetched.
    if (!jar || !platform::plain_file_exists(*jar))
        return c.失败("处理器的程序不在支持库中: " + 文本成员(p, "jar"));
    std::string cp = *jar;
    for (const json& entry : p.value("classpath", json::array())) {
        auto file = entry.is_string() ? c.库文件(entry.get<std::string>()) : std::nullopt;
        if (!file || !platform::plain_file_exists(*file))
            return c.失败("处理器的类路径不在支持库中: " + entry.dump());
        cp += ":" + *file;
    }
    // Java ignores the manifest's Main-Class when started with -cp, so it is read here and named
    // on the command line.
    std::string main = 清单主类(launch::读取压缩条目(*jar, "META-INF/MANIFEST.MF").数据);
    if (main.empty()) return c.失败("处理器的程序没有主类: " + 文本成员(p, "jar"));
    cmd.程序 = java;
    // The main class must stay third: 运行处理器 shows 参数[2] as the processor's name.
    cmd.参数 = {"-cp", cp, main};
    for (const json& a : p.value("args", json::array())) {
        // Each argument is resolved and passed as one element of its own, so spaces in a path do
        // not split it.
        auto v = a.is_string() ? c.解析(a.get<std::string>()) : std::nullopt;
        if (!v) return c.失败("处理器的参数无法解析: " + a.dump());
        cmd.参数.push_back(*v);
    }
    cmd.工作目录 = c.工作;
    return true;
}

bool 运行处理器(安装上下文& c, const json& p, int 序号, const std::string& java,
                const std::stop_token& 停止) {
    std::map<std::string, std::string> outputs;
    if (!读取输出(c, p.value("outputs", json::object()), outputs)) return false;
    const std::string label = "处理器 " + std::to_string(序号);
    // A repeated install skips finished processors this way. One that declares no outputs gives
    // nothing to compare and runs each time.
    if (!outputs.empty() && 输出相符(outputs)) {
        c.界面.进度行(label + ": 输出已存在，跳过");
        return true;
    }
    platform::进程参数 cmd;
    if (!处理器命令(c, p, java, cmd)) return false;
    c.界面.进度行(label + ": " + cmd.参数[2]);
    const std::string log = c.工作 + "/processor.log";
    // Its own process group: a stop ends the processor and whatever it started, and one that
    // ignores SIGTERM is killed after the grace time rather than waited out.
    std::string pid = platform::进程_启动于新组(cmd, log);
    int status = -1;
    // A pid of "0" means that nothing was started. No start and no exit status both leave -1,
    // which is reported below as a failure to start.
    if (pid != "0") status = platform::进程组_等待(std::stol(pid), 停止).value_or(-1);
    std::vector<std::string> lines = 文本行(platform::read_file(log).value_or(""));
    // Every processor logs to the same name, so the file is removed once its lines are held in
    // memory.
    platform::remove_file(log);
    for (const std::string& line : lines) c.界面.进度行(line);
    if (status < 0) return c.失败(label + " 无法启动: " + java);
    if (status != 0) {
        std::string text = label + " 失败，退出状态 " + std::to_string(status);
        size_t from = lines.size() > 保留行数 ? lines.size() - 保留行数 : 0;
        for (size_t i = from; i < lines.size(); ++i) text += "\n" + lines[i];
        return c.失败(text);
    }
    std::string wrong;
    // Exit status 0 is not enough: the declared files must exist with their hashes. Without
    // declared outputs this passes.
    if (!输出相符(outputs, &wrong)) return c.失败(label + " 的输出校验不符: " + wrong);
    return true;
}

bool 需要客户端(const json& p) {
    // No list of sides means that the processor runs for all of them; an empty list names no
    // client and skips it.
    if (!p.contains("sides") || !p["sides"].is_array()) return true;
    for (const json& s : p["sides"])
        if (s == "client") return true;
    return false;
}

// The descriptor to write: readable, its id one safe name.
std::optional<std::pair<std::string, std::string>> 读取描述(安装上下文& c, const json& profile) {
    std::string entry = 文本成员(profile, "json");
    if (entry.empty()) entry = "/version.json";
    // Entry names in the jar have no leading slash: "/version.json" is looked up as
    // "version.json".
    std::string rel = entry.starts_with("/") ? entry.substr(1) : entry;
    launch::条目内容 text;
    // Set beforehand so that an unsafe path, which is not looked up, is reported below as a
    // missing entry.
    text.错误 = launch::条目错误::没有条目;
    if (安全相对路径(rel)) text = launch::读取压缩条目(c.安装器, rel);
    if (!text.成功()) {
        c.失败("安装器中的版本描述无法读取: " + 可见文本(entry) + "（" +
               launch::条目错误说明(text.错误) + "）");
        return std::nullopt;
    }
    auto doc = support::parse_json_text(text.数据);
    std::string id = doc ? 文本成员(*doc, "id") : std::string();
    if (!doc || !launch::解析版本描述(id, text.数据).已读取) {
        c.失败("安装器中的版本描述无法读取: " + 可见文本(entry));
        return std::nullopt;
    }
    // The id becomes the version's folder and file name, hence the check before it is handed on.
    if (!安全名称(id)) {
        c.失败("安装器中的版本名不可用: " + 可见文本(id));
        return std::nullopt;
    }
    // The text is returned as it was in the jar, so the descriptor written later keeps members
    // that are not read here.
    return std::pair{id, std::move(text.数据)};
}

// "javaVersion" of the descriptor: the major version (0 when absent) and the runtime component
// named beside it (empty when absent).
struct 需要的Java {
    int 主版本 = 0;
    std::string 组件;
};

需要的Java 描述的Java(const std::string& descriptor) {
    auto doc = support::parse_json_text(descriptor);
    if (!doc || !doc->is_object() || !doc->contains("javaVersion")) return {};
    const json& v = (*doc)["javaVersion"];
    if (!v.is_object()) return {};
    需要的Java r;
    // The type is tested first because get<int> throws on a string; a version of another type
    // stays 0, as if absent.
    if (v.contains("majorVersion") && v["majorVersion"].is_number_integer())
        r.主版本 = v["majorVersion"].get<int>();
    if (v.contains("component") && v["component"].is_string()) r.组件 = v["component"];
    return r;
}

bool 安装步骤(安装上下文& c, const std::stop_token& 停止, std::string& 版本) {
    安装配置 read = 读取安装配置(c.安装器);
    if (read.状态 == 安装配置::读取::不可读) return c.失败(read.错误);
    if (!read.有处理器()) return c.失败("安装器中没有安装配置");
    json& profile = read.文档;
    auto descriptor = 读取描述(c, profile);
    if (!descriptor) return false;
    // Set as soon as it is known, so that results of later failures and stops carry the version's
    // name.
    版本 = descriptor->first;
    // Must be set before anything is resolved, since "{MINECRAFT_VERSION}" and "{MINECRAFT_JAR}"
    // are built from it.
    c.游戏版本 = 文本成员(profile, "minecraft");
    if (!安全名称(c.游戏版本)) return c.失败("安装配置中的游戏版本无效: " + 可见文本(c.游戏版本));
    if (!platform::file_exists(原版jar(c.环境, c.游戏版本))) {
        if (下载原版(c.界面, c.环境, c.游戏版本, 停止) != 下载结局::完成)
            return c.失败(std::string(下载失败文本));
    }
    if (!准备库(c, profile.value("libraries", json::array()), 停止)) return false;
    if (!读取数据(c, profile.value("data", json::object()))) return false;
    // The installer's tools run where the game would: a downloaded runtime of its component
    // comes before the other installed Java.
    需要的Java wanted = 描述的Java(descriptor->second);
    std::string downloaded =
        wanted.组件.empty() ? "" : runtime::查找已装运行时(c.环境.游戏目录, wanted.组件).程序;
    launch::Java选择 java =
        launch::选择启动Java(JAVA_本机程序(c.环境.JAVA路径), wanted.主版本, c.环境.Java目录,
                             launch::未指定Java::设置的, downloaded);
    if (!java.错误.empty()) return c.失败(java.错误);
    if (java.程序.empty()) return c.失败("没有找到 Java，请在设置中指定 JAVA路径");
    int n = 0;
    for (const json& p : profile["processors"]) {
        // Leaves no error text: 安装处理器版本 asks for the stop before it looks at the error.
        if (停止.stop_requested()) return false;
        if (!p.is_object() || !需要客户端(p)) continue;
        // The number grows only for processors that apply to the client, so the labels run 1, 2, 3
        // without gaps.
        if (!运行处理器(c, p, ++n, java.程序, 停止)) return false;
    }
    // Last: only a whole install lists as a version.
    const std::string staged = c.工作 + "/" + 版本 + ".json";
    platform::make_folders(launch::版本目录(c.环境.游戏目录, 版本));
    // The text is written whole in the work folder and then moved into place. Each step runs only
    // if the one before succeeded, so without the marker no descriptor appears.
    if (!platform::write_file_atomic(staged, descriptor->second) || !标记未完成(c.环境, 版本) ||
        !移动文件(staged, launch::描述文件路径(c.环境.游戏目录, 版本)))
        return c.失败("无法写入版本描述: " + 版本);
    return true;
}

}  // namespace

安装结果 安装处理器版本(安装界面& 界面, const 安装环境& 环境, const std::string& 安装器,
                        const std::string& 名称, const std::stop_token& 停止) {
    // The values follow the order of the members; the last three, game version, data and error,
    // start empty and are filled by the steps.
    安装上下文 c{界面, 环境, 安装器, 工作目录(环境.游戏目录), 环境.游戏目录 + "/libraries",
                 {},   {},   {}};
    界面.置下载标题("安装" + 名称);
    std::string 版本;
    bool ok = 安装步骤(c, 停止, 版本);
    // Asked before ok, so a step that failed because of the stop shows no failure message.
    if (停止.stop_requested()) return {安装结局::已停止, 版本, {}};
    if (!ok) {
        if (c.错误 == std::string_view(下载失败文本)) return {安装结局::已中断, 版本, {}};
        提示(界面, 名称 + " 安装失败:\r\n" + c.错误 + "\r\n", "提示 :", 信息框图标::警告);
        return {安装结局::失败, 版本, {}};
    }
    if (启用隔离(环境, 版本))
        提示(界面, 版本 + "版本已安装完成\r\n并启用了版本隔离\r\n\r\n", "版本隔离已启用 :");
    else
        提示(界面, 版本 + "版本已安装完成\r\n\r\n");
    return {安装结局::已安装, 版本, {}};
}

安装结果 安装处理器目录行(安装界面& 界面, const 安装环境& 环境, 目录种类 种类, const 版本条目& e,
                          const std::stop_token& 停止) {
    const bool neo = 种类 == 目录种类::NeoForge;
    // NeoForge's build number stands alone, as in "20.4.80"; Forge's is preceded by the game
    // version, so "1.20.1" and "47.2.0" give "1.20.1-47.2.0".
    const std::string build = neo ? e.字段n(2) : e.字段n(1) + "-" + e.字段n(2);
    const std::string name = (neo ? "neoforge " : "forge ") + build;
    const std::string file = (neo ? "neoforge-" : "forge-") + build + "-installer.jar";
    download::下载请求 请求;
    请求.下载地址表.push_back(neo ? 环境.端点.mirror + "/maven/net/neoforged/neoforge/" + build +
                                        "/" + file
                                  : download::地址_Forge安装器(build, 环境.端点));
    const std::string installer = 工作目录(环境.游戏目录) + "/" + file;
    请求.下载路径表.push_back(installer);
    请求.下载类型 = download::下载种类::安装文件;
    请求.下载名称 = name;
    界面.置下载标题(neo ? "下载NeoForge" : "下载forge");
    // A file left by an earlier run must not pass for this build's installer.
    platform::remove_file(installer);
    if (停止.stop_requested() || !界面.打开下载窗口(请求, 停止))
        return {安装结局::已中断, 安装名称(种类, e), {}};
    安装配置 profile = 读取安装配置(installer);
    // Unlike 下载forge, this path has no unpacking of the old layout to fall back on, so an
    // installer without processors is a failure. An unreadable profile brings its own text.
    if (!profile.有处理器()) {
        const std::string why = profile.错误.empty() ? "安装器中没有安装配置" : profile.错误;
        提示(界面, name + " 安装失败:\r\n" + why + "\r\n", "提示 :", 信息框图标::警告);
        return {安装结局::失败, 安装名称(种类, e), {}};
    }
    return 安装处理器版本(界面, 环境, installer, name, 停止);
}

}  // namespace orv::installer
