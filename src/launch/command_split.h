// Text that the settings or a descriptor hold as one command-line string (the post arguments,
// "minecraftArguments", the fixed JVM options, the auto-join text) was written for a program
// that hands it to the system as one text, where the C runtime of the started program splits
// it. It is split here the same way, so quotes group and vanish as the writer expected.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orv::launch {

// Blanks (space, tab) separate arguments outside double quotes; double quotes group and are
// removed; inside quotes "" is a literal quote. Backslashes: 2n before a quote give n and the
// quote delimits, 2n+1 give n and a literal quote; elsewhere they are literal. "" alone is an
// empty argument.
std::vector<std::string> 按命令行分割(std::string_view text);

}  // namespace orv::launch
