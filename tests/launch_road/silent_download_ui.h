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
    void 置标题(std::string_view) override {}
    void 置说明(std::string_view) override {}
    void 置线程标签(std::string_view) override {}
    void 置进度(std::string_view, int) override {}
    void 置速度(std::string_view) override {}
    void 关闭() override {}
};

}  // namespace orv::test
