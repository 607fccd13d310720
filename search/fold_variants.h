#pragma once

#include <string>
#include <vector>

namespace vorlen {

// The characters outside ASCII whose case folding holds one of the given code
// points, each as its UTF-8 bytes: for "s" these are "ſ", "ß", "ẞ" and the
// ligatures that fold to "st"; for "é", "é" itself and "É". A text whose folding
// holds the code point holds it itself in ASCII, or one of these.
std::vector<std::string> characters_folding_into(const std::u32string& code_points);

}  // namespace vorlen
