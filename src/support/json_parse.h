// JSON text to an ordered value in time linear in the text. The library's own parser finds each
// member name of an ordered object by a scan of the members before it, so an object with n
// members took n²/2 comparisons (minutes for an asset index of half a million objects).
#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orv::support {

// Any JSON value, null included; nothing when the text is not JSON or nests deeper than 512
// levels. Members keep document order; a repeated member name keeps its first place and takes
// the last value. Bytes that are not UTF-8 become U+FFFD instead of failing the text. Never
// throws.
std::optional<nlohmann::ordered_json> parse_json_text(std::string_view text);

}  // namespace orv::support
