/*
 * Cuts a character name out of a file name by searching for fixed delimiters.
 */
#include "batch/charname_from_file.h"

namespace vorlen {

std::optional<std::string> charname_from_file_name(std::string_view base_name) {
  constexpr std::string_view prefix = "log_";
  const std::size_t s = base_name.find(prefix);
  if (s == std::string_view::npos) return std::nullopt;
  const std::size_t start = s + prefix.size();
  std::size_t end = base_name.find('_', start);
  if (end == std::string_view::npos) end = base_name.find('.', start);
  // Without a delimiter end is npos, and substr clamps the length: "log_Ann" gives "Ann".
  return std::string(base_name.substr(start, end - start));
}

}  // namespace vorlen
