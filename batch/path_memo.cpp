/*
 * Chooses output paths that do not collide with anything present, and remembers each choice so
 * that a wanted path keeps its answer until it is forgotten. Choosing does not reserve the name:
 * the caller still has to create the file.
 */
#include "batch/path_memo.h"

#include <cstdint>
#include <string>
#include <system_error>

#include "cleaning/file_error.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

bool is_taken(const fs::path& candidate) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(candidate, error);
  // Tested before error, because a missing path may set the error code as well.
  if (status.type() == fs::file_type::not_found) return false;
  if (error)
    throw FileError(platform::path_to_utf8(candidate), "cannot look at it: " + error.message());
  return true;
}

}  // namespace

fs::path make_path_safe(const fs::path& wanted, PathMemo& my_pathes) {
  if (const auto known = my_pathes.find(wanted); known != my_pathes.end()) return known->second;
  const fs::path directory = wanted.parent_path();
  const std::string base = platform::path_to_utf8(wanted.stem());
  const std::string extension = platform::path_to_utf8(wanted.extension());
  // A bare file name has no parent, and there is then no folder to create.
  if (!directory.empty()) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
      throw FileError(platform::path_to_utf8(directory),
                      "cannot create the folder: " + error.message());
    }
  }
  fs::path candidate = wanted;
  // The number is added to the original stem each time: with a.log and a_1.log taken, the result
  // is a_2.log, not a_1_2.log.
  for (std::uint64_t counter = 1; is_taken(candidate); ++counter) {
    candidate =
        directory / platform::path_from_utf8(base + "_" + std::to_string(counter) + extension);
  }
  my_pathes.emplace(wanted, candidate);
  return candidate;
}

void forget_path(const fs::path& wanted, PathMemo& my_pathes) {
  my_pathes.erase(wanted);
}

}  // namespace vorlen
