// The pre-launch file check of a real NeoForge chain (21.1.209 over vanilla 1.21.1, nothing
// else on disk) with every download host dead: once refusing connections, once accepting them
// and never answering. Prints how long each check held the launch; the asset question is
// answered "否" so that the time is the libraries' alone. Real transfer settings throughout.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "download/download_window.h"
#include "launch/launch_ui.h"
#include "launch/pre_launch_check.h"
#include "support/dead_hosts.h"
#include "support/temp_folder.h"

namespace {

using namespace orv;

std::string real(const std::string& relative) {
    std::ifstream in(std::string(ORV_REAL_DATA) + "/" + relative);
    return {std::istreambuf_iterator<char>(in), {}};
}

class Ui : public launch::启动界面, public download::下载界面 {
  public:
    explicit Ui(const download::下载选项& o) : options_(o) {}
    size_t queued = 0, failed = 0;

    信息框结果 信息框(const 信息框参数& p) override {
        return {p.按钮.size() > 1 ? 2 : 1, false};  // "否" to the asset question
    }
    bool 打开下载窗口(download::下载请求& r, std::stop_token s) override {
        queued += r.下载地址表.size();
        bool done = download::运行下载(r, *this, options_, s);
        failed += r.失败表.size();
        return done;
    }
    void 显示(const download::下载进度&) override {}
    void 置进度(std::string_view) override {}
    void 显示进度(bool) override {}
    void 置启动按钮(std::string_view, bool) override {}
    void 提示(std::string_view) override {}
    void 进入托盘() override {}
    void 离开托盘() override {}
    void 显示主窗口() override {}
    void 打开文件(const std::string&) override {}
    void 打开设置窗口() override {}
    void 刷新版本列表() override {}

  private:
    const download::下载选项& options_;
};

void measure(const char* what, const std::string& mirror, const std::string& alt) {
    test::TempFolder run;
    run.write(".minecraft/versions/1.21.1/1.21.1.json", real("descriptors/mojang/1.21.1.json"));
    run.write(".minecraft/versions/neoforge-21.1.209/neoforge-21.1.209.json",
              real("loaders/neoforge/21.1.209/version.json"));
    download::下载选项 options;
    options.配置 = 设置(run / "vrnconfig.ini");
    options.游戏目录 = run / ".minecraft";
    options.端点 = support::default_endpoints();
    options.端点.mirror = options.端点.mirror_api = mirror;
    options.端点.mirror_alt = alt;
    options.传输.每秒请求上限 = 0;
    launch::检查环境 env;
    env.游戏目录 = options.游戏目录;
    env.当前版本 = "neoforge-21.1.209";
    env.端点 = options.端点;
    Ui ui(options);
    auto start = std::chrono::steady_clock::now();
    launch::检查文件(ui, env);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%-34s %7.1f s  (%zu files queued, %zu failed)\n", what, took.count(), ui.queued,
                ui.failed);
}

}  // namespace

int main() {
    {
        test::SilentHost mirror, alt;
        measure("hosts accept and never answer:", mirror.base(), alt.base());
    }
    measure("hosts refuse connections:", test::refused_base(), test::refused_base());
    return 0;
}
