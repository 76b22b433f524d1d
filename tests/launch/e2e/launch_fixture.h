// A whole launch in-process against the demo mirror: a run folder holding only the Forge-style
// child, the launch thread driven through a recording port whose download window is the real
// download engine, and the real demo game started by Java. A wrapper in front of Java records
// the game's command line, what it reads from its standard input (the launch stub's frame: the
// main class and the game arguments) and its output, so tests can read what the game was given.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "demo_names.h"
#include "download/download_window.h"
#include "launch/launch_controller.h"
#include "launch/launch_thread.h"
#include "launch/recording_ui.h"
#include "launch/silent_download_ui.h"
#include "launch/stub_input.h"
#include "mirror_server.h"
#include "platform/files.h"
#include "run_folder.h"
#include "startup/java_runtime.h"
#include "startup/settings_file.h"
#include "startup/shared_state.h"
#include "startup/startup_settings.h"
#include "support/demo_world.h"
#include "support/mock_auth_server.h"
#include "support/temp_folder.h"

namespace orv::test {

class LaunchRoadTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        java_ = demo::find_system_java();
        // These launches run the Java of the settings: the recording wrapper, a missing one.
        mirror_ = start_demo_mirror_without_java_version();
    }
    static void TearDownTestSuite() { mirror_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(mirror_ && prepare_demo_run(*mirror_, run.path()));
        write_endpoints();
        platform::make_folders(run / "wrap");
        platform::write_private_file(
            run / "wrap/java",
            "#!/bin/sh\n"
            "d=$(dirname \"$0\")\n"
            "echo $$ > \"$d/pid\"\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args.txt\"\n"
            "cat > \"$d/stdin.txt\"\n"
            "exec '" +
                java_ + "' \"$@\" < \"$d/stdin.txt\" > \"$d/game.out\" 2>&1\n",
            0700);
        写配置(ini(), 节_启动器, "java路径", run / "wrap/java");
        ui.下载 = [this](download::下载请求& r, std::stop_token stop) {
            if (abort_downloads) {
                r.下载中断 = true;
                return;
            }
            run_download(r, std::move(stop));
        };
    }

    // The real download window, silent, with the test run folder's options.
    void run_download(download::下载请求& r, std::stop_token stop = {}) const {
        SilentDownloadUi port;
        download::运行下载(r, port, download::下载选项_取自(全局状态()), std::move(stop));
    }

    std::string ini() const { return run / "vrnconfig.ini"; }
    std::string game() const { return run / ".minecraft"; }

    // endpoints.ini: downloads from the demo mirror, accounts from the mock server.
    void write_endpoints() {
        std::string text = demo::endpoints_ini(mirror_->base_url());
        text += "official-auth=" + auth.official_auth() + "\r\n";
        text += "unified-api=" + auth.unified_api() + "\r\n";
        text += "unified-web=" + auth.unified_web() + "\r\n";
        // The demo's own lines come first; ours replace them.
        for (const char* key : {"official-auth=", "unified-api=", "unified-web="}) {
            auto at = text.find(std::string("\n") + key);
            text.erase(at + 1, text.find('\n', at + 1) - at);
        }
        run.write("endpoints.ini", text);
    }

    // Reads the settings into the shared state as the CLI's start does.
    void read_settings() {
        共享状态& s = 全局状态();
        s.置运行目录(run.path());
        s.游戏进程ID.reset();
        s.当前版本.clear();
        RecordingUi quiet;
        启动_读取设置(s, JAVA_查找(), 4096, quiet);
    }

    // The snapshot a launch of the version starts from, the settings read afresh.
    launch::启动快照 snapshot(bool debug = false,
                              std::string version = std::string(demo::kForgeVersion)) {
        read_settings();
        auto s = launch::启动快照_取自(全局状态(), std::move(version), debug);
        s.轮询间隔 = std::chrono::milliseconds(50);
        return s;
    }

    // A whole launch on this thread; its result applied to the shared state as the owner does.
    launch::启动结果 launch(bool debug = false,
                            std::string version = std::string(demo::kForgeVersion)) {
        auto s = snapshot(debug, version);
        if (!launch::按钮_启动(ui, version)) return {};
        auto r = launch::启动游戏线程(ui, s);
        launch::应用启动结果(全局状态(), r);
        return r;
    }

    // The arguments the game was started with, one per line, as if without the launch stub.
    std::vector<std::string> game_arguments() const {
        std::vector<std::string> out;
        std::string text = direct_command(command_line() + standard_input());
        size_t start = 0;
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
            out.push_back(text.substr(start, nl - start));
        return out;
    }
    // Java's own command line, one argument a line, and what it read from standard input.
    std::string command_line() const {
        return platform::read_file(run / "wrap/args.txt").value_or("");
    }
    std::string standard_input() const {
        return platform::read_file(run / "wrap/stdin.txt").value_or("");
    }
    std::string game_output() const {
        return platform::read_file(run / "wrap/game.out").value_or("");
    }
    // The value after an argument such as "--accessToken"; empty when it is not there.
    std::string argument_after(const std::string& name) const {
        auto args = game_arguments();
        for (size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == name) return args[i + 1];
        return {};
    }

    // Waits up to 30 s for a file to hold the text.
    static bool wait_for_text(const std::string& path, const std::string& text) {
        for (int i = 0; i < 600; ++i) {
            if (platform::read_file(path).value_or("").find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    static inline std::string java_;
    static inline std::unique_ptr<demo::DemoMirror> mirror_;
    MockAuthServer auth;
    TempFolder run;
    RecordingUi ui;
    bool abort_downloads = false;
};

}  // namespace orv::test
