#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlen::cli {

// The number of single-character insertions, deletions and substitutions that
// turn a into b.
std::size_t edit_distance(std::string_view a, std::string_view b);

// The candidate closest to a mistyped word, when it is close enough to be what was
// meant: at most a third of its length away (and at least one edit allowed), or
// the start of it.
std::optional<std::string> closest_match(std::string_view typed,
                                         const std::vector<std::string>& candidates);

}  // namespace vorlen::cli
