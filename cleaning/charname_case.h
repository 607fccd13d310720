#pragma once

#include <string>
#include <string_view>

namespace vorlen {

// The character name as it replaces "You": split at every single space, each
// piece with its first character in title case and the rest in lower case (full
// Unicode mappings: "ß" gives "Ss", a final capital sigma lowers to "ς"), the
// pieces joined again with single spaces, so runs of spaces survive.
// Takes and returns the working form (see log_text.h).
std::string capitalise_charname(std::string_view name);

}  // namespace vorlen
