// Fetches the benchmark mirror's object list with our download engine (the download window
// model in list mode, as the asset download uses it) and prints the elapsed seconds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "download/download_window.h"
#include "silent_download_port.h"
#include "startup/settings_file.h"

using orv::bench::静默界面;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s urls.txt out-folder limit\n", argv[0]);
        return 2;
    }
    std::string out = argv[2];
    orv::download::下载请求 request;
    request.下载类型 = 3;
    std::ifstream list(argv[1]);
    for (std::string url, name; list >> url >> name;) {
        request.下载地址表.push_back(url);
        request.下载路径表.push_back(out + "/" + name);
    }
    orv::download::下载选项 options;
    options.配置文件 = out + "/vrnconfig.ini";
    options.游戏目录 = out;
    orv::写配置(options.配置文件, orv::节_启动器, "同时下载数", argv[3]);
    options.端点.mirror_rate_limit = 0;
    静默界面 port;
    auto start = std::chrono::steady_clock::now();
    orv::download::运行下载(request, port, options);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", took.count());
    if (!request.失败表.empty()) {
        std::fprintf(stderr, "%zu failed, first: %s %s\n", request.失败表.size(),
                     request.失败表[0].地址.c_str(), request.失败表[0].原因.c_str());
        return 1;
    }
    return 0;
}
