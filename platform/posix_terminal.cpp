/*
 * Asks the terminal driver for the window size of standard output; a reported width of 0 counts as
 * unknown.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/terminal.h"

namespace vorlen::platform {

std::optional<std::size_t> standard_output_columns() {
  winsize size{};
  if (::isatty(STDOUT_FILENO) == 1 && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
      size.ws_col > 0) {
    return size.ws_col;
  }
  return std::nullopt;
}

}  // namespace vorlen::platform
