#pragma once

#include <string>
#include <string_view>

namespace vorlen {

// The character name as the organiser files it: every letter in lower case by the
// Unicode rules (full mappings, so "İ" gives "i̇" and a final capital sigma "ς").
// Takes and returns raw bytes; bytes that are not UTF-8 pass unchanged.
std::string lower_case_charname(std::string_view name);

// True when a lower-cased name can stand as a folder and in a file name: it holds no
// "/", "\" or NUL and is neither "." nor "..". Any other name would lead out of the
// output directory, or nowhere.
bool is_usable_charname(std::string_view lower_name);

}  // namespace vorlen
