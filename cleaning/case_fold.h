#pragma once

#include <string>
#include <string_view>

namespace vorlen {

// Unicode full case folding ("Straße" and "STRASSE" both fold to "strasse"), for
// comparing texts without regard to case. Takes and gives the working form (see
// cleaning/log_text.h); escaped bytes stay as they are.
std::string fold_case(std::string_view text);

}  // namespace vorlen
