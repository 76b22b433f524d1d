/*
 * Turns a run's failures into a question, then into a smaller request, and folds that request's
 * outcome back. 失败重试请求 notes in 序号 the original entry behind each retry entry. 并入重试结果 needs that
 * table unchanged and the retry's addresses in the same order, since it matches them by position.
 */
#include "download/failed_files.h"

#include "download/box.h"
#include "download/transfer_engine.h"

namespace orv::download {

namespace {

std::string 显示名(const 失败记录& f) {
    std::string name = 地址文件名(f.地址);
    if (!name.empty()) return name;
    size_t slash = f.路径.rfind('/');
    return slash == std::string::npos ? f.路径 : f.路径.substr(slash + 1);
}

}  // namespace

信息框参数 下载失败提问(const std::vector<失败记录>& 失败, size_t 最多列出) {
    std::string text = "有 " + std::to_string(失败.size()) + " 个文件下载失败:";
    for (size_t k = 0; k < 失败.size() && k < 最多列出; ++k)
        text += "\n" + 显示名(失败[k]) + " — " + 失败[k].原因;
    // With 7 failures and a limit of 5, this line says 7, the total, not the 2 left out.
    if (失败.size() > 最多列出) text += "\n……等 " + std::to_string(失败.size()) + " 个文件";
    text += "\n\n重试只下载这些文件，跳过则不再下载。";
    return 询问框("提示 :", 信息框图标::警告, std::move(text), {"重试", "跳过"});
}

void 失败重试请求(const 下载请求& 原, 下载请求& r, std::vector<int>& 序号) {
    r.清空();
    r.下载目录 = 原.下载目录;
    r.下载名称 = 原.下载名称;
    r.下载类型 = 原.下载类型 == 下载种类::原版核心 ? 下载种类::安装文件 : 原.下载类型;
    序号.clear();
    for (const 失败记录& f : 原.失败表) {
        auto i = static_cast<size_t>(f.序号 - 1);
        // Indexes count from 1, the tables from 0. Failures 2 and 5 give 序号 {2, 5}.
        if (f.序号 < 1 || i >= 原.下载地址表.size()) continue;
        r.下载地址表.push_back(原.下载地址表[i]);
        if (i < 原.下载路径表.size()) r.下载路径表.push_back(原.下载路径表[i]);
        if (i < 原.校验表.size()) r.校验表.push_back(原.校验表[i]);
        序号.push_back(f.序号);
    }
}

void 并入重试结果(下载请求& 原, const 下载请求& 重试, const std::vector<int>& 序号) {
    for (size_t k = 0; k < 序号.size() && k < 重试.下载地址表.size(); ++k)
        原.下载地址表[static_cast<size_t>(序号[k] - 1)] = 重试.下载地址表[k];
    原.失败表.clear();
    for (失败记录 f : 重试.失败表) {
        if (f.序号 < 1 || static_cast<size_t>(f.序号) > 序号.size()) continue;
        // With 序号 {2, 5}, the retry's failure 2 becomes 5.
        f.序号 = 序号[static_cast<size_t>(f.序号 - 1)];
        原.失败表.push_back(std::move(f));
    }
    if (重试.下载中断) 原.下载中断 = true;
}

}  // namespace orv::download
