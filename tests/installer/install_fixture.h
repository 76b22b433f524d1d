// Installs against a loopback mirror with the real download engine behind a recording port:
// every port call is one line of text, message boxes are answered with their default, and a
// download run can be cut short the way the window's close button does.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "download/download_window.h"
#include "installer/install_actions.h"
#include "installer/install_port.h"
#include "support/loopback_mirror.h"
#include "support/temp_folder.h"
#include "support/zip_writer.h"

namespace orv::test {

class RecordingInstallUi : public installer::安装界面 {
  public:
    // Runs a download in place of the window; the default runs the real engine.
    std::function<bool(download::下载请求&, std::stop_token)> 下载;

    信息框结果 信息框(const 信息框参数& p) override;
    bool 打开下载窗口(download::下载请求& r, std::stop_token stop) override;
    void 置下载标题(std::string_view t) override { add("下载EX:" + std::string(t)); }
    void 置下载可用(bool on) override { add(on ? "下载EX可用" : "下载EX禁用"); }
    void 置更新标题(std::string_view t) override { add("更新:" + std::string(t)); }
    void 置更新可用(bool on) override { add(on ? "更新可用" : "更新禁用"); }
    void 置目录获取中(bool on) override { add(on ? "获取中" : "获取完"); }
    void 显示目录(const installer::版本条目表& t) override {
        add("目录:" + std::to_string(t.行数()));
    }
    void 置已安装版本(const std::vector<std::string>& v) override;

    std::vector<std::string> lines() const;
    std::vector<信息框参数> boxes() const;
    std::vector<std::string> box_texts() const;
    int downloads() const;

  private:
    void add(std::string line);
    mutable std::mutex m_;
    std::vector<std::string> lines_;
    std::vector<信息框参数> boxes_;
    int downloads_ = 0;
};

class InstallTest : public ::testing::Test {
  protected:
    InstallTest();

    // A vanilla version on the mirror: its client and a descriptor giving the client's check.
    // A wrong check makes the served client fail it.
    void serve_vanilla(const std::string& id, bool wrong_check = false);
    // A Forge installer on the mirror for build V+B with a version.json naming id L.
    void serve_forge(const std::string& vb, const std::string& id, bool universal_inside);

    installer::安装结果 install(installer::目录种类 kind, const std::string& entry);
    std::string game(std::string_view relative) const {
        return run / (".minecraft/" + std::string(relative));
    }
    // Paths of files named `name` outside the work folder: anywhere below the run folder, and
    // directly in the run folder's parent and in the temporary folder.
    std::vector<std::string> found_outside_work(const std::string& name) const;

    TempFolder run;
    LoopbackMirror mirror;
    installer::安装环境 env;
    RecordingInstallUi ui;
    download::下载选项 options;
};

}  // namespace orv::test
