// A download window that shows nothing and never asks (it answers a box with its last button),
// for tests that run the real download engine behind a launch.
#pragma once
#include "download/download_port.h"

namespace orv::test {

class SilentDownloadUi : public download::下载界面 {
  public:
    信息框结果 信息框(const 信息框参数& p) override {
        return {static_cast<int>(p.按钮.size()), false};
    }
    void 显示(const download::下载进度&) override {}
};

}  // namespace orv::test
