// Replacement texts are written in the script dialect ("$1", "$&", "$$", a "$" that names
// nothing stays literal); the engine's substitution has its own syntax.
#pragma once
#include <string>
#include <string_view>

namespace orv::support {

// The replacement in PCRE2's substitution syntax, for a pattern with the given group count.
// "$`" and "$'" (text before/after the match) have no equivalent there and stay literal.
std::string pcre2_replacement(std::string_view script_replacement, int group_count);

}  // namespace orv::support
