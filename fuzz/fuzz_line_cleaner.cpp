// Any line, any of the 128 flag sets, any name: no crash, no read out of range, a
// result no longer than the line, one line end and the name, the same filter
// verdict as a plain search for each tag, and the same timestamp as read_line_time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cleaning/charname_case.h"
#include "cleaning/cleaning_flags.h"
#include "cleaning/line_cleaner.h"
#include "cleaning/line_filter.h"
#include "cleaning/log_text.h"
#include "cleaning/log_time.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

vorlen::CleaningOptions options_from(std::uint8_t flags, std::uint8_t more) {
  vorlen::CleaningOptions options;
  for (std::size_t i = 0; i < vorlen::cleaning_flags.size(); ++i)
    options.*vorlen::cleaning_flags[i].value = (flags >> i) & 1;
  for (std::size_t i = 0; i < options.chan_toggle.size(); ++i)
    options.chan_toggle[i] = (more >> (i % 8)) & 1;
  for (std::size_t i = 0; i < options.sys_toggle.size(); ++i)
    options.sys_toggle[i] = (flags + i) % 3 == 0;
  return options;
}

std::size_t raw_size_of_capitalised(std::string_view name) {
  std::string working;
  vorlen::append_working_form(name, working);
  std::string raw;
  vorlen::append_raw_bytes(vorlen::capitalise_charname(working), raw);
  return raw.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::size_t name_size = data[2] % 16 < size - 3 ? data[2] % 16 : size - 3;
  vorlen::CleaningOptions options = options_from(data[0], data[1]);
  options.charname.assign(reinterpret_cast<const char*>(data) + 3, name_size);
  std::string line(reinterpret_cast<const char*>(data) + 3 + name_size, size - 3 - name_size);
  // A line as the reader hands it: no CR, LF only at the end.
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  if (data[0] & 128) line.push_back('\n');

  const std::string cleaned = vorlen::LineCleaner(options).clean(line);
  check(cleaned.size() <= line.size() + 1 + raw_size_of_capitalised(options.charname));

  const vorlen::LineFilter filter(vorlen::build_tag_list(options.chan_toggle, options.sys_toggle));
  bool any = filter.tags().empty();
  for (const std::string& tag : filter.tags()) any = any || line.find(tag) != std::string::npos;
  check(filter.keeps(line) == any);
  check(vorlen::begins_with_timestamp(line) == vorlen::read_line_time(line).has_value());
  return 0;
}
