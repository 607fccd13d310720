// The date at the head of any line: no crash, numbers of any length kept whole,
// and a padded part reads back as the same number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "organise/log_date.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool is_normalised(std::string_view number) {
  if (!number.empty() && number.front() == '-') number.remove_prefix(1);
  if (number.empty() || (number.size() > 1 && number.front() == '0')) return false;
  return number.find_first_not_of("0123456789") == std::string_view::npos;
}

void check_part(const std::string& number, std::size_t width) {
  check(is_normalised(number));
  const std::string padded = vorlen::zero_padded(number, width);
  check(padded.size() >= width && padded.size() >= number.size());
  std::string again;
  check(vorlen::read_whole_number(padded, again));
  check(again == number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  vorlen::LogDate date;
  if (vorlen::read_log_date(line, date) != vorlen::DateReading::date) return 0;
  check(line.find('/') != std::string_view::npos);
  check_part(date.year, 4);
  check_part(date.month, 2);
  check_part(date.day, 2);
  return 0;
}
