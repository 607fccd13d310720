/*
 * Picks a width from the first source that gives one.
 */
#include "cli/terminal.h"

#include <cstdlib>
#include <string>

#include "platform/terminal.h"

namespace vorlen::cli {

std::size_t terminal_width() {
  if (const auto columns = platform::standard_output_columns()) return *columns;
  if (const char* columns = std::getenv("COLUMNS")) {
    try {
      const unsigned long width = std::stoul(columns);
      // Zero falls through to 80, as does text that stoul cannot convert.
      if (width > 0) return width;
    } catch (const std::exception&) {
      // not a number: the default width
    }
  }
  return 80;
}

}  // namespace vorlen::cli
