/*
 * Settles on a Java program in order of cost: no requirement, then a version probe of the
 * configured program, and only then a listing of the installed ones.
 */
#include "launch/java_choice.h"

namespace orv::launch {

namespace {

std::string no_java_message(int needed, int configured) {
    std::string n = std::to_string(needed);
    return "此版本需要 Java " + n + "，设置的 Java 是 " + std::to_string(configured) +
           "，也没有找到已安装的 Java " + n + "。请安装 Java " + n +
           "（Debian/Ubuntu 的软件包 openjdk-" + n +
           "-jre），或在设置中把它所在的文件夹加入 Java 目录。";
}

}  // namespace

Java选择 选择Java(const std::string& 设置的程序, int 设置的主版本, int 需要主版本,
                  const std::vector<Java安装>& 已发现) {
    if (需要主版本 <= 0 || 设置的主版本 == 需要主版本) return {设置的程序, ""};
    for (const Java安装& java : 已发现) {
        if (java.主版本 == 需要主版本) return {java.程序, ""};
    }
    // With 17 needed and none installed, an unknown version (0) still returns the configured
    // program, while a known 8 ends in the message.
    if (设置的主版本 == 0) return {设置的程序, ""};
    return {"", no_java_message(需要主版本, 设置的主版本)};
}

Java选择 选择启动Java(const std::string& 设置的程序, int 需要主版本,
                      const std::vector<std::string>& 用户目录) {
    if (需要主版本 <= 0) return {设置的程序, ""};
    int configured = JAVA_程序主版本(设置的程序);
    if (configured == 需要主版本) return {设置的程序, ""};
    return 选择Java(设置的程序, configured, 需要主版本, JAVA_列出(用户目录));
}

}  // namespace orv::launch
