// Text from the network (version ids, catalogue fields, server texts) on its way to a message or
// a terminal: control characters (C0, DEL and the C1 range U+0080–U+009F) are written as
// visible escapes, so such text cannot break a message's lines, drive a terminal, or end a C
// string early with a NUL.
#pragma once
#include <string>
#include <string_view>

namespace orv {

// Whether the text holds a control character of those ranges.
bool 含控制字符(std::string_view 文本);

// The text with every control character escaped ("\n", "\r", "\t", "\0", "\x1b", "\u0085")
// except those listed in 保留 (such as "\n" for a message's own line breaks); a backslash stays.
std::string 可见文本(std::string_view 文本, std::string_view 保留 = {});

}  // namespace orv
