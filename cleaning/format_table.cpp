/*
 * Looks up output formats both ways: from a name by an exact, case-sensitive search of the rows,
 * and from an enum value by direct index. Names are listed in table order.
 */
#include "cleaning/format_table.h"

namespace vorlen {

std::optional<OutputFormat> parse_output_format(std::string_view name) {
  for (const OutputFormatRow& row : output_formats) {
    if (row.name == name) return row.format;
  }
  return std::nullopt;
}

std::string_view output_format_name(OutputFormat format) {
  return output_format_row(format).name;
}

std::vector<std::string> output_format_names() {
  std::vector<std::string> names;
  names.reserve(output_formats.size());
  for (const OutputFormatRow& row : output_formats) names.emplace_back(row.name);
  return names;
}

}  // namespace vorlen
