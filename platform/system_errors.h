#pragma once

// The way from errno (and, on Windows, from GetLastError) to a FileError. Only the
// platform's own .cpp files include this.

#include <string>
#include <string_view>

namespace vorlen::platform {

// The system's own words for an error number ("No space left on device"), safe to
// call from several threads.
std::string error_text(int error_number);

// Throws FileError(path, what + ": " + the text of error_number).
[[noreturn]] void throw_error(std::string_view path, std::string_view what, int error_number);

// The same for errno, read before anything else can change it: call it at once after
// the failed call, with arguments that need no work to pass.
[[noreturn]] void throw_last_error(const std::string& path, std::string_view what);

#ifdef _WIN32
// The system's own words, in UTF-8, for a Windows error code ("Access is denied.").
std::string windows_error_text(unsigned long error_code);

// Throws FileError(path, what + ": " + the text of error_code).
[[noreturn]] void throw_windows_error(std::string_view path, std::string_view what,
                                      unsigned long error_code);

// The same for GetLastError(), read at once.
[[noreturn]] void throw_last_windows_error(const std::string& path, std::string_view what);
#endif

}  // namespace vorlen::platform
