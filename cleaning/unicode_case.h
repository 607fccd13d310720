#pragma once

#include <string>
#include <string_view>

namespace vorlen {

// Full Unicode case mappings, by the rules that hold in every language (ICU's root
// locale): no Turkish dotless i, no Dutch IJ. Compiled into the program from the
// Unicode Character Database (cleaning/unicode_props.h gives its version).

// Every character in lower case by its full mapping ("İ" gives "i̇"); a capital sigma
// that ends a word (a cased letter before it, none after it, case-ignorable
// characters such as apostrophes skipped) gives "ς".
std::u32string to_lower(std::u32string_view text);

// The text as one word in title case: its first character, whatever it is, by its
// full title-case mapping ("ß" gives "Ss", "ǆ" gives "ǅ"), the rest as to_lower.
std::u32string to_title_word(std::u32string_view text);

// Full case folding (CaseFolding's statuses C and F, no Turkish rules): two texts
// that differ only in case fold to the same text ("Straße" and "STRASSE" both give
// "strasse"). For comparing, not for showing.
std::u32string fold_case(std::u32string_view text);

// The same on text in the working form of log_text.h: escaped bytes, which stand for
// bytes that are not UTF-8, have no case and stay.
std::string to_lower(std::string_view text);
std::string to_title_word(std::string_view text);
std::string fold_case(std::string_view text);

}  // namespace vorlen
