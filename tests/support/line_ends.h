#pragma once

#include <string>
#include <string_view>

#include "cleaning/log_files.h"

namespace vorlen::test {

// Text as the program writes it on this system: each line feed becomes the
// platform's line end (CR LF on Windows). Expected outputs are written with LF.
inline std::string as_written(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') {
      result.append(platform_line_end);
    } else {
      result.push_back(c);
    }
  }
  return result;
}

}  // namespace vorlen::test
