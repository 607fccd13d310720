/*
 * Answers each question about a character from its one table record, by testing a flag bit or
 * reading the digit field, without any state of its own.
 */
#include "cleaning/unicode_props.h"

#include "cleaning/unicode_tables.h"

namespace vorlen {

using unicode_tables::char_record;

std::string_view unicode_version() {
  return unicode_tables::version();
}

bool is_white_space(char32_t code_point) {
  return (char_record(code_point).flags & unicode_tables::white_space) != 0;
}

bool is_control(char32_t code_point) {
  return (char_record(code_point).flags & unicode_tables::control) != 0;
}

int decimal_digit_value(char32_t code_point) {
  return char_record(code_point).digit;
}

}  // namespace vorlen
