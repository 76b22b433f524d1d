// Launch preparation on a three-level chain with 300 libraries and an asset index of 4,000
// objects, all present: chain walk and merge, class path, natives list, one existence check per
// library, the asset objects looked for, the argument vector. Reports the existence checks per
// library and per asset object next to the time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "download/asset_download.h"
#include "launch/command_line.h"
#include "launch/libraries.h"
#include "launch/version_chain.h"
#include "support/temp_folder.h"

namespace {

using namespace orv::launch;

// Each of the three levels gets this many libraries, 300 in all; one in ten is a native library,
// which leaves 270 for the class path and 30 for the natives list.
constexpr int kLibrariesPerLevel = 100;
constexpr int kAssetObjects = 4000;

// The game folder the benchmark reads, written in full by the constructor so that no file creation
// falls inside the timed loop. The folder's path is taken from `run`, so `run` has to stay
// declared before `game`.
struct Fixture {
    orv::test::TempFolder run;
    std::string game = run / ".minecraft";
    orv::support::Endpoints ep;
    int libraries = 0;

    Fixture() {
        ep.mirror = "https://mirror.test";
        const char* names[] = {"child", "middle", "root"};
        // The levels form the chain child, middle, root: each names the next one as its parent,
        // and root gets an empty parent, which ends the walk.
        for (int level = 0; level < 3; ++level) {
            std::string libs;
            for (int i = 0; i < kLibrariesPerLevel; ++i) {
                std::string group = "org.level" + std::to_string(level);
                std::string artifact = "lib" + std::to_string(i);
                std::string rel = "org/level" + std::to_string(level) + "/" + artifact + "/1.0/" +
                                  artifact + "-1.0.jar";
                if (!libs.empty()) libs += ",";
                // A native entry carries no download path, only the classifier, so the file on
                // disk must have the name built from artifact, version and classifier, such as
                // lib10-1.0-natives-linux.jar.
                if (i % 10 == 0) {  // a native library every tenth entry
                    rel = "org/level" + std::to_string(level) + "/" + artifact + "/1.0/" +
                          artifact + "-1.0-natives-linux.jar";
                    libs += R"({"name":")" + group + ":" + artifact +
                            R"(:1.0","natives":{"linux":"natives-linux"}})";
                } else {
                    libs += R"({"name":")" + group + ":" + artifact +
                            R"(:1.0","downloads":{"artifact":{"path":")" + rel +
                            R"(","url":"https://libraries.minecraft.net/)" + rel + R"("}}})";
                }
                // One byte is enough, because the library entries state no size or hash to compare
                // it with.
                run.write(".minecraft/libraries/" + rel, "x");
                ++libraries;
            }
            std::string parent = level < 2 ? names[level + 1] : "";
            run.write(
                ".minecraft/versions/" + std::string(names[level]) + "/" + names[level] + ".json",
                R"({"id":")" + std::string(names[level]) + R"(","inheritsFrom":")" + parent +
                    R"(","mainClass":"M","arguments":{"game":["--u","${auth_player_name}"]},"libraries":[)" +
                    libs + "]}");
        }
        run.write(".minecraft/versions/root/root.jar", "x");
        writeAssets();
    }

    // An index as large as a recent game's, every object on disk.
    void writeAssets() {
        std::string index = R"({"objects": {)";
        char hash[41];
        for (int i = 0; i < kAssetObjects; ++i) {
            // Forty hex digits and the closing null fill the buffer. The product wraps at 32 bits
            // and spreads the objects over many two-digit folders: object 1 starts with 9e3779b1
            // and lands in folder 9e. The second part is the plain number, which keeps the hashes
            // distinct.
            std::snprintf(hash, sizeof hash, "%08x%032x", i * 2654435761u, i);
            index += (i ? R"(, "minecraft/sounds/s)" : R"("minecraft/sounds/s)") +
                     std::to_string(i) + R"(.ogg": {"hash": ")" + hash + R"(", "size": 1})";
            // The single byte agrees with the size of 1 given in the index.
            run.write(".minecraft/assets/objects/" + std::string(hash, 2) + "/" + hash, "o");
        }
        run.write(".minecraft/assets/indexes/17.json", index + "}}");
    }
};

void BM_LaunchPrepare(benchmark::State& state) {
    Fixture f;
    启动目录 dirs{f.run.path(), f.game, &f.ep};
    库环境 env = 默认库环境(f.game, f.ep);
    size_t checks = 0, asset_checks = 0;
    for (auto _ : state) {
        // A new checker for each iteration makes its count that of one preparation. The same
        // object goes through both library loops and the command builder, so the count covers all
        // of them.
        文件检查器 check;
        版本链 chain = 读版本链(f.game, "child");
        // A non-empty answer from either lookup counts as one missing library. The fixture wrote
        // them all, so anything but zero means the timing is not of the intended case.
        size_t missing = 0;
        for (const 版本描述& d : chain) {
            for (const 库条目* e : 类路径库列表(d))
                missing += !库文件(*e, false, env, check).empty();
        }
        for (const 库条目* e : 原生库列表(chain))
            missing += !原生库文件(*e, false, env, check).empty();
        if (missing != 0) state.SkipWithError("a library was reported missing");
        // The asset lookup does not take the checker; it reports its own count, which is why the
        // two figures are kept apart.
        auto assets = orv::download::检查资源对象({"17", "https://x/17.json"}, {f.game, f.ep});
        if (assets.缺少) state.SkipWithError("an asset object was reported missing");
        asset_checks = assets.检查数;
        启动值 v;
        v.版本 = "child";
        v.Java路径 = "/usr/bin/java";
        v.最大内存 = "1024";
        v.额外JVM参数 = 额外JVM参数(dirs);
        启动命令 c = 构建现代启动命令(dirs, v, chain, check);
        benchmark::DoNotOptimize(c);
        // Read after the command is built, so that checks made there are included.
        checks = check.次数;
    }
    state.counters["libraries"] = f.libraries;
    state.counters["checks_per_library"] = static_cast<double>(checks) / f.libraries;
    state.counters["asset_objects"] = kAssetObjects;
    state.counters["asset_checks"] = static_cast<double>(asset_checks);
}
BENCHMARK(BM_LaunchPrepare)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
