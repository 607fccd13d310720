#include "organise/log_date.h"

#include <algorithm>

#include "cleaning/log_text.h"
#include "cleaning/unicode_props.h"

namespace vorlen {
namespace {

// The bytes that hold the first five characters after a position: at most four each.
constexpr std::size_t date_tail_bytes = std::size_t{5} * 4;

// Raw bytes as working form: ASCII stands as itself, anything else is converted
// into scratch.
std::string_view working_view(std::string_view raw, std::string& scratch) {
  if (is_ascii(raw)) return raw;
  scratch.clear();
  append_working_form(raw, scratch);
  return scratch;
}

std::size_t skip_white_space(std::string_view text, std::size_t pos) {
  while (pos < text.size() && is_white_space(code_point_at(text, pos))) {
    pos = advance_chars(text, pos, 1);
  }
  return pos;
}

// The digits from pos on, with single "_" between two digits; appends their values
// to digits and returns the position after them.
std::size_t read_digits(std::string_view text, std::size_t pos, std::string& digits) {
  while (pos < text.size()) {
    std::size_t next = advance_chars(text, pos, 1);
    int value = decimal_digit_value(code_point_at(text, pos));
    if (value < 0 && text[pos] == '_' && !digits.empty() && next < text.size()) {
      const int after = decimal_digit_value(code_point_at(text, next));
      if (after >= 0) {
        value = after;
        next = advance_chars(text, next, 1);
      }
    }
    if (value < 0) break;
    if (!(digits.size() == 1 && digits[0] == '0')) {
      digits.push_back(static_cast<char>('0' + value));
    } else {
      digits[0] = static_cast<char>('0' + value);  // a leading zero gives way
    }
    pos = next;
  }
  return pos;
}

// The characters [first, first + count) of a working-form text.
std::string_view chars(std::string_view text, std::size_t first, std::size_t count) {
  const std::size_t begin = advance_chars(text, 0, first);
  return text.substr(begin, advance_chars(text, begin, count) - begin);
}

bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}

// ASCII digits as a normalised number: without leading zeros, "0" for zeros only.
void assign_digits(std::string_view digits, std::string& number) {
  const std::size_t first = digits.find_first_not_of('0');
  number.assign(first == std::string_view::npos ? std::string_view("0") : digits.substr(first));
}

// The common date, ASCII digits only ("2023/01/15"), read without looking at
// characters; false for any other line, which is then read the general way.
bool read_ascii_date(std::string_view line, std::size_t slash, LogDate& date) {
  if (slash == 0 || line.size() < slash + 6) return false;
  const std::string_view year = line.substr(0, slash);
  if (!std::all_of(year.begin(), year.end(), is_ascii_digit)) return false;
  if (!is_ascii_digit(line[slash + 1]) || !is_ascii_digit(line[slash + 2]) ||
      line[slash + 3] != '/' || !is_ascii_digit(line[slash + 4]) ||
      !is_ascii_digit(line[slash + 5])) {
    return false;
  }
  assign_digits(year, date.year);
  assign_digits(line.substr(slash + 1, 2), date.month);
  assign_digits(line.substr(slash + 4, 2), date.day);
  return true;
}

}  // namespace

bool read_whole_number(std::string_view text, std::string& number) {
  number.clear();
  std::size_t pos = skip_white_space(text, 0);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  std::string digits;
  pos = read_digits(text, pos, digits);
  if (digits.empty() || skip_white_space(text, pos) != text.size()) return false;
  if (negative && digits != "0") number.push_back('-');
  number += digits;
  return true;
}

std::string zero_padded(std::string_view number, std::size_t width) {
  const bool negative = !number.empty() && number[0] == '-';
  const std::string_view digits = number.substr(negative ? 1 : 0);
  std::string padded(negative ? "-" : "");
  if (number.size() < width) padded.append(width - number.size(), '0');
  padded += digits;
  return padded;
}

DateReading read_log_date(std::string_view line, LogDate& date) {
  const std::size_t slash = line.find('/');  // a "/" byte is always the character "/"
  if (slash == std::string_view::npos) return DateReading::no_date;
  if (read_ascii_date(line, slash, date)) return DateReading::date;
  std::string tail_scratch;
  const std::string_view tail = working_view(line.substr(slash + 1, date_tail_bytes), tail_scratch);
  const std::string_view second_slash = chars(tail, 2, 1);
  if (second_slash != "/") return DateReading::no_date;

  std::string head_scratch;
  const std::string_view head = working_view(line.substr(0, slash), head_scratch);
  LogDate read;
  if (read_whole_number(head, read.year) && read_whole_number(chars(tail, 0, 2), read.month) &&
      read_whole_number(chars(tail, 3, 2), read.day)) {
    date = std::move(read);
    return DateReading::date;
  }
  return DateReading::unreadable;
}

}  // namespace vorlen
