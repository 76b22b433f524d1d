// Fetches the benchmark mirror's object list with our download engine (the download window
// model in list mode, as the asset download uses it) and prints the elapsed seconds. Given the
// name of one object the mirror serves slowly, it prints instead the seconds until every other
// object has ended, and then stops the run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stop_token>
#include <string>

#include "download/download_window.h"
#include "launch/silent_download_ui.h"
#include "startup/settings.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes when every task but the slow one has ended, and then stops the run. The window's view
// comes every period (10 ms here), which bounds how late the moment is seen.
class OthersPort : public orv::test::SilentDownloadUi {
  public:
    OthersPort(int others, bool slow, Clock::time_point start, std::stop_source& stop)
        : others_(others), slow_(slow), start_(start), stop_(stop) {}

    void 显示(const orv::download::下载进度& 进度) override {
        if (seen_ || 进度.完成数 < others_) return;
        seen_ = true;
        seconds_ = std::chrono::duration<double>(Clock::now() - start_).count();
        if (slow_) stop_.request_stop();
    }
    double seconds() const { return seconds_; }

  private:
    int others_;
    bool slow_;
    Clock::time_point start_;
    std::stop_source& stop_;
    bool seen_ = false;
    double seconds_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s urls.txt out-folder limit [slow-object-name]\n", argv[0]);
        return 2;
    }
    std::string out = argv[2];
    std::string slow_name = argc == 5 ? argv[4] : "";
    orv::download::下载请求 request;
    request.下载类型 = orv::download::下载种类::资源;
    int slow = 0;  // its number in the list, from 1
    std::ifstream list(argv[1]);
    for (std::string url, name; list >> url >> name;) {
        request.下载地址表.push_back(url);
        request.下载路径表.push_back(out + "/" + name);
        if (name == slow_name) slow = static_cast<int>(request.下载地址表.size());
    }
    if (!slow_name.empty() && slow == 0) {
        std::fprintf(stderr, "%s is not in the list\n", slow_name.c_str());
        return 2;
    }
    orv::download::下载选项 options;
    options.配置 = orv::设置(out + "/vrnconfig.ini");
    options.游戏目录 = out;
    options.配置.置(orv::文本键::同时下载数, argv[3]);
    options.端点.mirror_rate_limit = 0;
    options.时钟周期 = std::chrono::milliseconds(10);
    int others = static_cast<int>(request.下载地址表.size()) - (slow > 0 ? 1 : 0);
    std::stop_source stop;
    auto start = Clock::now();
    OthersPort port(others, slow > 0, start, stop);
    orv::download::运行下载(request, port, options, stop.get_token());
    std::chrono::duration<double> took = Clock::now() - start;
    std::printf("%.3f\n", slow > 0 ? port.seconds() : took.count());
    if (!request.失败表.empty()) {
        std::fprintf(stderr, "%zu failed, first: %s %s\n", request.失败表.size(),
                     request.失败表[0].地址.c_str(), request.失败表[0].原因.c_str());
        return 1;
    }
    return 0;
}
