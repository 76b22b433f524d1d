// `diagnose`: the crash rule table over saved crash reports, logs and JVM error files.
#include <cstdio>

#include "cli/commands.h"
#include "cli/diagnosis_output.h"
#include "cli/messages.h"
#include "diagnosis/diagnosis.h"

namespace orv::cli {
namespace {

int 执行(const 命令环境& env) {
    std::vector<diagnosis::诊断材料> 材料;
    for (const auto& 路径 : env.位置参数) {
        std::string 错误;
        auto m = diagnosis::读取诊断材料(路径, 错误);
        if (!m) return 报告失败(错误);
        材料.push_back(std::move(*m));
    }
    auto r = diagnosis::诊断(材料);
    if (env.有("--json"))
        std::printf("%s\n", 诊断_json(r).c_str());
    else
        std::printf("%s", 诊断文本(r).c_str());
    return 成功;
}

命令注册 注册({
    .名称 = "diagnose",
    .参数 = "文件…",
    .最少参数 = 1,
    .最多参数 = 64,
    .概要 = "说明游戏崩溃的原因（读取崩溃报告、日志或 hs_err 文件）",
    .说明 = "把给出的崩溃报告（crash-reports/crash-*.txt）、游戏日志和 JVM 错误文件\n"
            "（hs_err_pid*.log）一起对照已知的崩溃原因，打印原因、建议和所依据的那一行。\n"
            "认不出时说“没有认出崩溃的原因”并打印报告的开头几行。大文件只读开头和结尾各 64 KB。\n"
            "文件读不了时退出状态为 1。",
    .选项表 = {{"", "--json", "把诊断打印为一个 JSON 对象（cause、text、advice、evidence、file）"}},
    .使用运行目录 = false,
    .执行 = 执行,
});

}  // namespace
}  // namespace orv::cli
