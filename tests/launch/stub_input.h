// What a stand-in Java was really asked to run: its command line (one argument a line) followed
// by what it read from its standard input, put back into the command as if the game had been
// started directly, without the launch stub. Tests compare it with the launch's arguments.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "launch/launch_stub.h"

namespace orv::test {

// The strings of a stub's input; nothing more is read than the frame holds.
inline std::vector<std::string> decode_stub_input(std::string_view in) {
    auto number = [&in]() {
        size_t nl = in.find('\n');
        size_t n = std::stoul(std::string(in.substr(0, nl)));
        in.remove_prefix(nl + 1);
        return n;
    };
    std::vector<std::string> out(number());
    for (std::string& s : out) {
        size_t n = number();
        s = in.substr(0, n);
        in.remove_prefix(n + 1);
    }
    return out;
}

// `recorded`: the arguments one a line up to the stub's class, then the stub's input.
inline std::string direct_command(const std::string& recorded) {
    std::string stub_line = std::string(launch::启动辅助主类) + "\n";
    size_t at = recorded.starts_with(stub_line) ? 0 : recorded.find("\n" + stub_line);
    if (at == std::string::npos) return recorded;  // not started through the stub
    if (at != 0) ++at;
    std::string out = recorded.substr(0, at);
    // The stub's jar comes first on the class path; the builder's class path follows it.
    std::string jar = std::string(launch::启动辅助文件名) + ":";
    for (size_t j = out.find(jar); j != std::string::npos; j = out.find(jar)) {
        size_t line = out.rfind('\n', j);
        line = line == std::string::npos ? 0 : line + 1;
        out.erase(line, j + jar.size() - line);
    }
    for (const std::string& s : decode_stub_input(recorded.substr(at + stub_line.size())))
        out += s + "\n";
    return out;
}

}  // namespace orv::test
