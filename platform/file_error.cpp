#include "platform/file_error.h"

namespace vorlen {

// The message is built from copies before the members take the strings over.
FileError::FileError(std::string path, std::string reason)
    : std::runtime_error(path + ": " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

}  // namespace vorlen
