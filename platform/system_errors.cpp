#include "platform/system_errors.h"

#include <array>

#include <cerrno>
#include <cstring>
#include <type_traits>

#include "platform/file_error.h"

namespace vorlen::platform {
namespace {

// strerror_r comes in two forms: the XSI one returns int and fills the buffer, the
// GNU one returns the text, which may or may not be in the buffer.
[[maybe_unused]] std::string text_of(int result, const char* buffer, int error_number) {
  if (result != 0) return "error " + std::to_string(error_number);
  return buffer;
}

[[maybe_unused]] std::string text_of(const char* result, const char* /*buffer*/,
                                     int /*error_number*/) {
  return result;
}

}  // namespace

std::string error_text(int error_number) {
  std::array<char, 256> buffer{};
#ifdef _WIN32
  return text_of(::strerror_s(buffer.data(), buffer.size(), error_number), buffer.data(),
                 error_number);
#else
  return text_of(::strerror_r(error_number, buffer.data(), buffer.size()), buffer.data(),
                 error_number);
#endif
}

void throw_error(std::string_view path, std::string_view what, int error_number) {
  std::string reason(what);
  reason.append(": ").append(error_text(error_number));
  throw FileError(std::string(path), std::move(reason));
}

void throw_last_error(const std::string& path, std::string_view what) {
  const int error_number = errno;
  throw_error(path, what, error_number);
}

}  // namespace vorlen::platform
