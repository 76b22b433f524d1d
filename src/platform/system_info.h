// Facts about the machine and the file system that Java discovery and the launch need.
#pragma once
#include <cstdint>
#include <string>

namespace orv::platform {

// True on a 64-bit operating system (the kernel's machine name, not this process's build).
bool 系统_是否64位();

// The kernel's machine name ("x86_64", "aarch64"); empty when unknown.
std::string 系统_机器名();

// The kernel release ("6.1.0-18-amd64"); empty when unknown.
std::string 系统_内核版本();

// Total physical memory in MB, rounded to the nearest whole MB; 0 when unknown.
uint64_t 系统_物理内存MB();

// The canonical path with every link resolved; empty when it does not exist.
std::string 路径_真实路径(const std::string& path);

// The first executable file named `name` in the folders of PATH; empty when none.
std::string 路径_查找程序(const std::string& name);

}  // namespace orv::platform
