#pragma once

#include <functional>
#include <string>

namespace vorlen {

// ICU is the reference the program's own Unicode tables are checked against.

// True when the program's tables and ICU come from the same Unicode version.
bool same_unicode_version_as_icu();

// Calls agrees(c) for every code point that both the program's tables and ICU assign
// (every code point when their versions are the same). Returns "" when it agreed
// on all of them, else how many it did not agree on and the first few of those.
std::string disagreements(const std::function<bool(char32_t)>& agrees);

}  // namespace vorlen
