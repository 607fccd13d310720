#pragma once

#include <string>

namespace vorlen::test {

// The date and time that start the lines of the sample logs.
inline const std::string TS = "2023/01/15 12:34:56 ";

// 10 MiB of one byte: a line longer than any buffer of the program.
inline std::string ten_mb(char byte = 'x') {
  return std::string(std::size_t{10} << 20, byte);
}

}  // namespace vorlen::test
