/*
 * Carries a failed file's path and reason, joined for what() before both are moved into fields.
 */
#include "cleaning/file_error.h"

#include <cstring>

namespace vorlen {

FileError::FileError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

std::string system_reason(int error_number) {
  return std::strerror(error_number);
}

}  // namespace vorlen
