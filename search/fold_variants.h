#pragma once

#include <string>
#include <vector>

namespace vorlen {

// A character outside ASCII and what it folds to.
struct FoldVariant {
  std::string bytes;  // UTF-8
  std::u32string folded;
};

// The characters outside ASCII whose case folding holds one of the given code
// points: for "s" these are "ſ", "ß", "ẞ" and the ligatures that fold to "st"; for
// "é", "é" itself and "É". A text whose folding holds the code point holds it itself
// in ASCII, or one of these.
std::vector<FoldVariant> characters_folding_into(const std::u32string& code_points);

// Whether a text holds one of the code points.
bool holds_any(const std::u32string& text, const std::u32string& code_points);

}  // namespace vorlen
