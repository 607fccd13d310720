#pragma once

#include <string_view>

namespace vorlen {

// Character properties from the Unicode Character Database, compiled into the
// program (no ICU at run time). Any char32_t value may be asked; surrogates and
// values above U+10FFFF have no property.

// The Unicode version the tables were built from, such as "15.0.0".
std::string_view unicode_version();

// White space as Unicode counts it (what ICU's u_isspace counts): tab to carriage
// return, U+001C to U+001F, space, U+0085, the no-break spaces and the other space
// separators, U+2028, U+2029.
bool is_white_space(char32_t code_point);

// A control character (general category Cc): U+0000 to U+001F and U+007F to U+009F.
bool is_control(char32_t code_point);

// The value of a decimal digit of any script (general category Nd, such as "٣" or
// "3"), or -1 for any other character.
int decimal_digit_value(char32_t code_point);

}  // namespace vorlen
