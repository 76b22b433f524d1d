// A QR code drawn with text: two module rows per line in half blocks, light modules drawn,
// dark ones blank, with the quiet zone around it, so a phone scans it off a dark terminal.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orv::cli {

// The lines of the code for text (UTF-8 bytes as they are); none when it cannot be encoded.
std::vector<std::string> 二维码文本(std::string_view 文本);

}  // namespace orv::cli
