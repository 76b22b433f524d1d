/*
 * Connects a version chain to the Java choice and to the installation of a runtime. 选择链Java offers
 * an already installed runtime as one candidate, while 提供运行时下载 obtains the source, asks the
 * player, installs and then repeats the same lookup. Each failure returns early with its message,
 * and a refusal sets only 已拒绝, so the caller can tell the two apart.
 */
#include "launch/java_download.h"

#include <cstdio>

#include "runtime/runtime_install.h"
#include "runtime/runtime_store.h"

namespace orv::launch {

namespace {

std::string size_text(std::uint64_t bytes) {
    char text[32];
    // One unit is chosen for both the format and the divisor: 1536 bytes read "1.5 KB", 1572864
    // read "1.5 MB".
    bool mb = bytes >= 1024 * 1024;
    std::snprintf(text, sizeof text, mb ? "%.1f MB" : "%.1f KB",
                  static_cast<double>(bytes) / (mb ? 1024.0 * 1024.0 : 1024.0));
    return text;
}

}  // namespace

Java选择 选择链Java(const 版本链& chain, const std::string& 设置的程序, const std::string& 游戏目录,
                    const std::vector<std::string>& 用户目录) {
    std::string component = 链Java组件(chain);
    std::string downloaded =
        component.empty() ? "" : runtime::查找已装运行时(游戏目录, component).程序;
    return 选择启动Java(设置的程序, 链Java主版本(chain), 用户目录, 未指定Java::优先Java8,
                        downloaded);
}

std::string 运行时下载问题(int 主版本, const std::string& 组件, const std::string& 版本名,
                           std::uint64_t 字节) {
    return "此版本需要 Java " + std::to_string(主版本) + "，是否下载？\n" + 组件 +
           (版本名.empty() ? "" : " " + 版本名) + "，下载大小 " + size_text(字节);
}

运行时下载结局 提供运行时下载(const std::string& 组件, int 主版本, const std::string& 游戏目录,
                              const support::Endpoints& 端点, 启动界面& 界面,
                              std::stop_token 停止) {
    运行时下载结局 out;
    界面.置进度("获取Java运行时");
    // Must come before the question, whose text takes the version name and total size from this
    // source.
    auto source = runtime::取运行时来源(组件, 端点, 停止, out.错误);
    if (!source) return out;
    信息框参数 p;
    p.标题 = "提示 :";
    p.图标 = 信息框图标::询问;
    p.文本 = 运行时下载问题(主版本, 组件, source->版本.版本名, runtime::下载总大小(source->清单));
    p.按钮 = {"是 ", "否"};
    // Only button 1, the yes, continues; every other answer counts as a refusal.
    if (界面.信息框(p).按钮 != 1) {
        out.已拒绝 = true;
        return out;
    }
    界面.置进度("下载Java运行时");
    auto fetch = [&](download::下载请求& 请求) { return 界面.打开下载窗口(请求, 停止); };
    runtime::安装结果 r = runtime::安装运行时(游戏目录, *source, 端点, fetch);
    if (!r.错误.empty()) {
        out.错误 = "Java 运行时 " + 组件 + " 安装失败: " + r.错误;
        return out;
    }
    // An install that reports no error still has to pass the lookup, otherwise the result would
    // carry an empty program and no reason.
    out.程序 = runtime::查找已装运行时(游戏目录, 组件).程序;
    if (out.程序.empty()) out.错误 = "Java 运行时 " + 组件 + " 安装后找不到 bin/java";
    return out;
}

}  // namespace orv::launch
