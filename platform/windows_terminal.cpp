// The console on Windows: the width of the window onto the screen buffer of the
// console that standard output writes to.
#include <windows.h>

#include "platform/terminal.h"

namespace vorlen::platform {

std::optional<std::size_t> standard_output_columns() {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  // Fails for a pipe or a file: standard output is then not a console.
  if (output == nullptr || output == INVALID_HANDLE_VALUE ||
      !::GetConsoleScreenBufferInfo(output, &info)) {
    return std::nullopt;
  }
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  if (columns <= 0) return std::nullopt;
  return static_cast<std::size_t>(columns);
}

}  // namespace vorlen::platform
