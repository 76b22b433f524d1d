/*
 * Tries candidate Java programs in a fixed order and returns at the first that fits, so the order
 * of the tests is the policy. 选择Java decides purely from the values passed in. 选择启动Java gathers
 * those values and hands them over, repeating the early tests so that the installed Java is not
 * listed when the answer is already known.
 */
#include "launch/java_choice.h"

namespace orv::launch {

namespace {

// What a chain without "javaVersion" runs on best.
constexpr int 旧版本Java = 8;

std::string no_java_message(int needed, int configured) {
    std::string n = std::to_string(needed);
    return "此版本需要 Java " + n + "，设置的 Java 是 " + std::to_string(configured) +
           "，也没有找到已安装的 Java " + n + "。请安装 Java " + n +
           "（Debian/Ubuntu 的软件包 openjdk-" + n +
           "-jre），或在设置中把它所在的文件夹加入 Java 目录。";
}

std::string no_java8_note(int configured) {
    return "此版本未指定所需的 Java，这类旧版本在 Java 9 及以上可能崩溃；没有找到已安装的 "
           "Java 8，将使用设置的 Java " +
           std::to_string(configured) + " 启动。";
}

const Java安装* find_major(const std::vector<Java安装>& found, int major) {
    // The first match wins, which keeps the list's order of preference; the pointer refers into
    // the caller's list.
    for (const Java安装& java : found) {
        if (java.主版本 == major) return &java;
    }
    return nullptr;
}

}  // namespace

Java选择 选择Java(const std::string& 设置的程序, int 设置的主版本, int 需要主版本,
                  const std::vector<Java安装>& 已发现, 未指定Java 未指定,
                  const std::string& 运行时程序) {
    bool named = 需要主版本 > 0;
    if (!named && 未指定 == 未指定Java::设置的) return {设置的程序, "", ""};
    // With 17 needed, 21 configured, no runtime and 8 and 17 installed, the installed 17 is taken;
    // with 0 needed under 优先Java8, 8 is wanted.
    int wanted = named ? 需要主版本 : 旧版本Java;
    if (设置的主版本 == wanted) return {设置的程序, "", ""};
    // A runtime counts only for a named version, so it never replaces the search for Java 8.
    if (named && !运行时程序.empty()) return {运行时程序, "", ""};
    if (const Java安装* java = find_major(已发现, wanted)) return {java->程序, "", ""};
    // A Java whose version cannot be told is not known to be wrong; one older than 9 runs
    // a chain that names none.
    if (设置的主版本 == 0 || (!named && 设置的主版本 < 9)) return {设置的程序, "", ""};
    if (!named) return {设置的程序, "", no_java8_note(设置的主版本)};
    return {"", no_java_message(需要主版本, 设置的主版本), ""};
}

Java选择 选择启动Java(const std::string& 设置的程序, int 需要主版本,
                      const std::vector<std::string>& 用户目录, 未指定Java 未指定,
                      const std::string& 运行时程序) {
    if (需要主版本 <= 0 && 未指定 == 未指定Java::设置的) return {设置的程序, "", ""};
    int configured = JAVA_程序主版本(设置的程序);
    int wanted = 需要主版本 > 0 ? 需要主版本 : 旧版本Java;
    if (configured == wanted) return {设置的程序, "", ""};
    if (需要主版本 > 0 && !运行时程序.empty()) return {运行时程序, "", ""};
    return 选择Java(设置的程序, configured, 需要主版本, JAVA_列出(用户目录), 未指定, 运行时程序);
}

}  // namespace orv::launch
