// A download window for benchmarks: shows nothing, asks nothing.
#pragma once
#include "download/download_port.h"

namespace orv::bench {

class 静默界面 : public orv::download::下载界面 {
  public:
    orv::信息框结果 信息框(const orv::信息框参数&) override { return {}; }
    void 置标题(std::string_view) override {}
    void 置说明(std::string_view) override {}
    void 置线程标签(std::string_view) override {}
    void 置进度(std::string_view, int) override {}
    void 置速度(std::string_view) override {}
    void 关闭() override {}
};

}  // namespace orv::bench
