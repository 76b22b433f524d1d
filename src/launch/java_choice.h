// The Java a version runs on. A descriptor chain may name the major Java version its game
// needs ("javaVersion.majorVersion") and the runtime that provides it ("javaVersion.component");
// when the Java of the settings is of another major version, a downloaded runtime of that
// component runs the game instead, else an installed Java of the named version, and when there
// is none the launch stops with a message saying what to install (or offers the download). A chain
// that names none is of the years before Java 9 (its launchwrapper crashes on 9 and later): an
// installed Java 8 runs it, else the settings' Java with a note saying why the game may fail. The
// settings stay as they are.
#pragma once
#include <string>
#include <vector>

#include "startup/java_runtime.h"

namespace orv::launch {

struct Java选择 {
    std::string 程序;  // the Java program to start
    std::string 错误;  // not empty: the launch stops with this message
    std::string 提示;  // not empty: the launch goes on, and the player is told this first
};

// What a chain that names no Java version runs on: a game's launch prefers Java 8, other work
// (an installer's tools) takes the settings' Java.
enum class 未指定Java { 设置的, 优先Java8 };

// 设置的程序 is the settings' Java as this system names it, 设置的主版本 its major version (0:
// unknown), 已发现 the installed Java in order of preference, 运行时程序 the Java of the
// downloaded runtime of the named component (empty: none is whole). A Java whose version cannot
// be told is kept unless a runtime or an installed Java of the named version is found.
Java选择 选择Java(const std::string& 设置的程序, int 设置的主版本, int 需要主版本,
                  const std::vector<Java安装>& 已发现, 未指定Java 未指定 = 未指定Java::设置的,
                  const std::string& 运行时程序 = {});

// The same for a launch: the settings' Java is read for its version, and the installed Java
// (with the player's folders 用户目录) is looked for only when that is not the one wanted.
Java选择 选择启动Java(const std::string& 设置的程序, int 需要主版本,
                      const std::vector<std::string>& 用户目录,
                      未指定Java 未指定 = 未指定Java::设置的, const std::string& 运行时程序 = {});

}  // namespace orv::launch
