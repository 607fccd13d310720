#pragma once

#include <string>
#include <string_view>

#include "cleaning/cleaning_options.h"

namespace vorlen::reference {

// The line cleaner written the plain way, as the yardstick of the real one: the line
// is decoded into code points first (a byte that is not UTF-8 becomes U+DC00 + byte),
// every step counts and cuts code points, and the result is encoded back. Slow, and
// meant to be: it shares none of the cleaner's shortcuts (ASCII runs, byte offsets,
// skipped steps), so the tests and the benchmarks compare the two.
// A line that does not begin with a timestamp continues a message: only its colour
// tags, translation parts and leading white space are cleaned.
std::string clean_line(std::string_view line, const CleaningOptions& options);

// Whether the line begins with "YYYY/MM/DD HH:MM:SS" (ASCII digits), checked a
// character at a time against that pattern.
bool begins_with_timestamp(std::string_view line);

}  // namespace vorlen::reference
