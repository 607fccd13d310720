#pragma once

// The names of the temporary file that an output is written into before it takes the
// output's place: ".NAME.vorlen-partial-XXXXXX" beside it, hidden, telling what it is if
// a run is killed, with a new random tag for each try.

#include <cstddef>
#include <filesystem>
#include <random>

namespace vorlen::platform {

class PartialFileNames {
 public:
  // target_name is the output's file name; limit the longest name its folder accepts,
  // in units of path::native(). When NAME fits but the whole name would be longer,
  // NAME is cut short (never inside a character): the dot, the marker and the tag
  // always stay.
  PartialFileNames(const std::filesystem::path& target_name, std::size_t limit);

  // The next name to try.
  std::filesystem::path next();

 private:
  std::filesystem::path::string_type prefix_;
  std::mt19937_64 generator_;
};

}  // namespace vorlen::platform
