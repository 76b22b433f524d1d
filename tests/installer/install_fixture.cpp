/*
 * Runs the installer against a loopback mirror and records what it tells the user. The fixture's
 * constructor fills the environment and the download options from one temporary run folder and one
 * mirror, then hooks the real download engine into the recording port. A test first puts versions
 * on the mirror, then calls install(), which turns a row of text into a catalogue entry and hands
 * it to the installer. The port's records sit behind one mutex and are handed out as copies, so a
 * test can read them at any time.
 */
#include "installer/install_fixture.h"

#include <filesystem>

#include "download/part_file.h"
#include "launch/silent_download_ui.h"
#include "platform/files.h"

namespace orv::test {

namespace fs = std::filesystem;

// Stores the box twice under one lock, whole and as a text line, then answers with the box's own
// default button, so no test waits for input.
信息框结果 RecordingInstallUi::信息框(const 信息框参数& p) {
    std::lock_guard lock(m_);
    boxes_.push_back(p);
    lines_.push_back("信息框:" + p.标题 + p.文本);
    return {p.默认按钮, false};
}

// Records a line such as "下载:1:1.0", raises the count, then runs the hook. With no hook set the
// download counts as failed.
bool RecordingInstallUi::打开下载窗口(download::下载请求& r, std::stop_token stop) {
    add("下载:" + std::to_string(static_cast<int>(r.下载类型)) + ":" + r.下载名称);
    {
        // The lock ends with this block: the hook may run long, and a port call made meanwhile
        // needs the same non-recursive mutex.
        std::lock_guard lock(m_);
        ++downloads_;
    }
    return 下载 ? 下载(r, std::move(stop)) : false;
}

void RecordingInstallUi::置已安装版本(const std::vector<std::string>& v) {
    std::string line = "已安装:";
    for (const auto& name : v) line += name + ";";
    add(line);
}

std::vector<std::string> RecordingInstallUi::lines() const {
    std::lock_guard lock(m_);
    return lines_;
}

std::vector<信息框参数> RecordingInstallUi::boxes() const {
    std::lock_guard lock(m_);
    return boxes_;
}

std::vector<std::string> RecordingInstallUi::box_texts() const {
    std::vector<std::string> out;
    // boxes() takes the lock itself, so this method must not hold it already.
    for (const auto& b : boxes()) out.push_back(b.文本);
    return out;
}

int RecordingInstallUi::downloads() const {
    std::lock_guard lock(m_);
    return downloads_;
}

void RecordingInstallUi::add(std::string line) {
    std::lock_guard lock(m_);
    lines_.push_back(std::move(line));
}

InstallTest::InstallTest() {
    env.运行目录 = run.path();
    env.游戏目录 = run / ".minecraft";
    env.配置文件 = run / "vrnconfig.ini";
    env.端点.mirror = mirror.base();
    env.端点.mirror_alt = mirror.base() + "/alt";
    env.端点.mirror_api = mirror.base() + "/api";
    // The top-level domain .invalid is reserved and never resolves, so a request to these three
    // hosts fails instead of leaving the machine.
    env.端点.official_meta = "meta.invalid";
    env.端点.official_libraries = "libraries.invalid";
    env.端点.forge_files = "files.invalid";
    env.端点.mirror_rate_limit = 0;
    options.配置 = 设置(env.配置文件);
    options.游戏目录 = env.游戏目录;
    options.端点 = env.端点;
    options.时钟周期 = std::chrono::milliseconds(20);
    platform::make_folders(env.游戏目录);
    ui.下载 = [this](download::下载请求& r, std::stop_token stop) {
        SilentDownloadUi view;
        return download::运行下载(r, view, options, std::move(stop));
    };
}

void InstallTest::serve_vanilla(const std::string& id, bool wrong_check) {
    std::string client = "client of " + id;
    // For "1.0" the client is the 13 bytes "client of 1.0". A wrong check hashes other text while
    // the size stays right, so the hash alone is at odds.
    std::string sha1 = download::数据SHA1(wrong_check ? "something else" : client);
    mirror.put("/versions/" + id + "/client", client);
    mirror.put("/versions/" + id + "/json",
               R"({"id":")" + id + R"(","mainClass":"net.Main","downloads":{"client":{"sha1":")" +
                   sha1 + R"(","size":)" + std::to_string(client.size()) + "}}}");
}

void InstallTest::serve_forge(const std::string& vb, const std::string& id, bool universal_inside) {
    const std::string base = "/maven/net/minecraftforge/forge/" + vb + "/forge-" + vb;
    std::string descriptor = R"({"id":")" + id + R"(","inheritsFrom":"1.0","mainClass":"f.Main"})";
    std::string universal_name = "forge-" + vb + "-universal.jar";
    // Either the installer carries both descriptor and universal jar, or it has neither and the
    // descriptor sits in the separately served universal jar.
    if (universal_inside) {
        mirror.put(base + "-installer.jar",
                   zip_bytes({{"version.json", descriptor}, {universal_name, "universal " + vb}}));
    } else {
        mirror.put(base + "-installer.jar", zip_bytes({{"install_profile.json", "{}"}}));
        mirror.put(base + "-universal.jar",
                   zip_bytes({{"version.json", descriptor}, {"f/Main.class", "class"}}));
    }
}

installer::安装结果 InstallTest::install(installer::目录种类 kind, const std::string& entry) {
    installer::版本条目 e;
    e.文本 = entry;
    for (size_t start = 0;;) {
        size_t bar = entry.find('|', start);
        // On the last field bar is npos, and substr clamps the huge count to the rest.
        // "1.0|release|t" gives three fields; empty fields are kept.
        e.字段.push_back(entry.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return installer::开始下载(ui, env, kind, e, {});
}

std::vector<std::string> InstallTest::found_outside_work(const std::string& name) const {
    std::vector<std::string> found;
    const fs::path work = installer::工作目录(env.游戏目录);
    std::error_code ec;
    // The error_code overloads end the walk on a failure instead of throwing, so the result then
    // holds what was found so far.
    for (auto it = fs::recursive_directory_iterator(run.path(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The work folder's own name is still compared, but its contents are not entered.
        if (it->path() == work) it.disable_recursion_pending();
        if (it->path().filename() == name) found.push_back(it->path());
    }
    for (const fs::path& folder : {fs::path(run.path()).parent_path(), fs::temp_directory_path()})
        if (fs::exists(folder / name)) found.push_back(folder / name);
    return found;
}

}  // namespace orv::test
