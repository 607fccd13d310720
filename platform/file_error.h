#pragma once

#include <stdexcept>
#include <string>

namespace vorlen {

// A file that could not be opened, read or written, and why, in plain words.
class FileError : public std::runtime_error {
 public:
  FileError(std::string path, std::string reason);

  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string path_;
  std::string reason_;
};

}  // namespace vorlen
