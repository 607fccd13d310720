// Windows error codes in the system's own words, as UTF-8.
#include <windows.h>

#include <string>

#include "platform/file_error.h"
#include "platform/system_errors.h"

namespace vorlen::platform {
namespace {

std::string utf8_from_wide(const wchar_t* text, int length) {
  // The first call is given no output buffer, so it only measures the bytes needed; the second
  // fills them. With an explicit length no terminator is counted: a lone "é" is one UTF-16 unit
  // and gives size 2.
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  // A failed conversion, or a length of 0, leaves an empty string instead of throwing.
  std::string result(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    ::WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
  }
  return result;
}

}  // namespace

std::string windows_error_text(unsigned long error_code) {
  wchar_t* buffer = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system stores a pointer to its own allocation in
  // buffer, hence the cast of its address and the LocalFree below.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error_code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0 || buffer == nullptr) return "error " + std::to_string(error_code);
  std::string text = utf8_from_wide(buffer, static_cast<int>(length));
  ::LocalFree(buffer);
  // The system ends its texts with a full stop and a line break.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  // "Access is denied.\r\n" ends up as "Access is denied", which reads on after "cannot open the
  // folder: ".
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

void throw_windows_error(std::string_view path, std::string_view what, unsigned long error_code) {
  std::string reason(what);
  reason.append(": ").append(windows_error_text(error_code));
  throw FileError(std::string(path), std::move(reason));
}

void throw_last_windows_error(const std::string& path, std::string_view what) {
  // Read before anything else here, since later calls may overwrite the thread's last error.
  const DWORD error_code = ::GetLastError();
  throw_windows_error(path, what, error_code);
}

}  // namespace vorlen::platform
