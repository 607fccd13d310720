#pragma once

// The POSIX implementation's way from errno to a FileError. Only the platform's own
// .cpp files include this.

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

}  // namespace vorlen::platform
