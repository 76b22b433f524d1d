// Where the system keeps its Java installations.
#pragma once
#include <string>
#include <vector>

namespace orv::platform {

// Java home folders of the system's registered Java, in order of preference: the "java"
// alternative, "java" found on PATH, and /usr/lib/jvm/default-java. Links are resolved;
// duplicates and homes without "bin/java" are left out.
std::vector<std::string> 系统Java目录();

// The places every installed Java is looked for.
struct Java查找位置 {
    // Folders the player named: each is a Java home, a home's "bin" folder, or a folder
    // holding homes (such as a folder of unpacked JDKs).
    std::vector<std::string> 用户目录;
    std::string JAVA_HOME;
    std::string 系统目录 = "/usr/lib/jvm";  // its sub-folders are homes
    bool 已注册 = true;                     // the registered Java (系统Java目录) too
};

// The player's folders with JAVA_HOME as the environment gives it.
Java查找位置 本机Java查找位置(std::vector<std::string> 用户目录);

// Every Java home found, in the order the player's folders, JAVA_HOME, the registered Java and
// the system folder's homes (by name) give them; each once, links resolved, only homes with an
// executable "bin/java".
std::vector<std::string> 所有Java目录(const Java查找位置& 位置);

// The home of a Java program ("/opt/jdk/bin/java" -> "/opt/jdk"); a bare program name is looked
// up on PATH. Empty when the program does not exist or does not lie in a "bin" folder.
std::string Java目录_取自程序(const std::string& 程序);

}  // namespace orv::platform
