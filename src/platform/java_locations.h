// Where the system registers its Java installations.
#pragma once
#include <string>
#include <vector>

namespace orv::platform {

// Java home folders of the system's registered Java, in order of preference: the "java"
// alternative, "java" found on PATH, and /usr/lib/jvm/default-java. Links are resolved;
// duplicates and homes without "bin/java" are left out.
std::vector<std::string> 系统Java目录();

}  // namespace orv::platform
