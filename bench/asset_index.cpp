// Asset index reading at 10k, 100k and 500k objects: the document class's parse against a plain
// parse of the same text by the library's unordered reader (ratio printed per size), and the
// asset download of a 580,000-object index from a loopback mirror up to its first object request.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "download/asset_download.h"
#include "download/download_window.h"
#include "launch/silent_download_ui.h"
#include "platform/url_reader.h"
#include "support/json_document.h"
#include "support/loopback_mirror.h"
#include "support/temp_folder.h"

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// An index shaped like the real ones: one "objects" member, about 89 bytes per object (the
// 580,000 objects of the largest real index take 50 MB).
std::string index_text(int objects) {
    std::string text = "{\"objects\": {";
    char hash[41];
    for (int i = 0; i < objects; ++i) {
        std::snprintf(hash, sizeof hash, "%08x%032x", static_cast<unsigned>(i * 2654435761u),
                      static_cast<unsigned>(i));
        text += (i ? ", \"" : "\"") + std::string("sounds/s") + std::to_string(i) +
                ".ogg\": {\"hash\": \"" + hash +
                "\", \"size\": " + std::to_string(1000 + i % 50000) + "}";
    }
    return text + "}}";
}

void BM_IndexParse(benchmark::State& state) {
    const std::string text = index_text(static_cast<int>(state.range(0)));
    double ours = 0, plain = 0;
    for (auto _ : state) {
        auto start = clock_type::now();
        orv::JSON文档类 doc;
        if (!doc.解析(text)) state.SkipWithError("the index did not parse");
        const double t = seconds_since(start);
        ours += t;
        state.SetIterationTime(t);

        start = clock_type::now();
        auto peer = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(peer);
        plain += seconds_since(start);
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["ours_ms"] = ours * 1000 / static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1000 / static_cast<double>(state.iterations());
    state.counters["ours/plain"] = ours / plain;
}
BENCHMARK(BM_IndexParse)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(500'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Runs the download silently, notes when its first object request reaches the mirror and
// then aborts it.
struct FirstRequestPort : orv::download::资源下载界面 {
    orv::test::LoopbackMirror* mirror = nullptr;
    const orv::download::下载选项* options = nullptr;
    clock_type::time_point first_request{};
    size_t queued = 0;

    orv::信息框结果 信息框(const orv::信息框参数&) override { return {}; }
    bool 打开下载窗口(orv::download::下载请求& r, std::stop_token) override {
        queued = r.下载地址表.size();
        const int before = mirror->total_gets();
        std::stop_source abort;
        std::jthread watch([&](std::stop_token stop) {
            while (!stop.stop_requested() && mirror->total_gets() == before)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            first_request = clock_type::now();
            abort.request_stop();
        });
        orv::test::SilentDownloadUi window;
        orv::download::运行下载(r, window, *options, abort.get_token());
        return true;
    }
};

void BM_IndexToFirstRequest(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    orv::test::LoopbackMirror mirror;
    const std::string text = index_text(objects);
    mirror.put("/idx/big.json", text);
    double ours = 0, plain = 0, slowest = 0;
    size_t queued = 0;
    for (auto _ : state) {
        orv::test::TempFolder run;
        orv::download::下载选项 options;
        options.游戏目录 = run / ".minecraft";
        options.配置 = orv::设置(run / "vrnconfig.ini");
        options.端点.mirror = mirror.base();
        options.端点.mirror_rate_limit = 0;
        FirstRequestPort port;
        port.mirror = &mirror;
        port.options = &options;
        orv::download::资源下载环境 env{options.游戏目录, options.端点};
        orv::download::下载请求 request;

        auto start = clock_type::now();
        orv::download::资源下载({"big", mirror.base() + "/idx/big.json"}, 0, env, request, port,
                                {});
        const double t = std::chrono::duration<double>(port.first_request - start).count();
        ours += t;
        slowest = std::max(slowest, t);
        queued = port.queued;
        state.SetIterationTime(t);

        // The peer: the same fetch followed by a plain parse.
        start = clock_type::now();
        std::string got = orv::platform::url_read(mirror.base() + "/idx/big.json");
        auto peer = nlohmann::json::parse(got);
        benchmark::DoNotOptimize(peer);
        plain += seconds_since(start);
    }
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["queued"] = static_cast<double>(queued);
    state.counters["first_request_s"] = ours / static_cast<double>(state.iterations());
    state.counters["slowest_s"] = slowest;  // the first run, on memory not yet touched
    state.counters["fetch+plain_s"] = plain / static_cast<double>(state.iterations());
    state.counters["ours/plain"] = ours / plain;
}
BENCHMARK(BM_IndexToFirstRequest)
    ->Arg(580'000)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
