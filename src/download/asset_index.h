// Reading an asset index: the objects its "objects" member lists. The index of a recent game
// lists over half a million objects (50 MB), so it is read in one pass of parser events straight
// into the list, without building a document first.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::download {

struct 资源对象 {
    std::string 名称;
    std::string 哈希;  // 40 hex digits
    std::optional<std::uint64_t> 大小;
};

// Every member of "objects" in document order under its exact name; a name given twice keeps
// its first place and takes the last value, as in any JSON document. A member that is not an
// object, or whose hash is not 40 hex digits (it could not name a file safely), is left out.
// Nothing when the text is not a JSON object with a non-null "objects" member (a failed fetch,
// an HTML page, a truncated file).
std::optional<std::vector<资源对象>> 读资源索引(std::string_view 文本);

}  // namespace orv::download
