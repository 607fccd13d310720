#pragma once

#include <string>

namespace vorlen::cli {

inline constexpr int exit_ok = 0;
inline constexpr int exit_run_error = 1;  // a file could not be read or written
inline constexpr int exit_usage = 2;      // the command line itself is wrong

// A run stopped by a signal (Ctrl+C: 130), as shells report it.
inline constexpr int exit_interrupted(int signal_number) {
  return 128 + (signal_number > 0 ? signal_number : 2);
}

// Prints "vorlen-logs: message" to standard error, and where to read how the
// command line goes: the help of command, or of the program when it is empty.
// Returns exit_usage.
int usage_error(const std::string& message, const std::string& command = "");

// The exit codes as the help lists them.
std::string exit_codes_text();

}  // namespace vorlen::cli
