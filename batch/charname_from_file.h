#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorlen {

// The character name in a log's file name: the text after the first "log_" up to
// the next "_", or else the next ".", or else the end of the name. No name when
// the base name holds no "log_" (the match is case-sensitive).
std::optional<std::string> charname_from_file_name(std::string_view base_name);

}  // namespace vorlen
