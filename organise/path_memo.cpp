/*
 * Settles one path to write to for each wanted path and keeps to it while the memo holds it.
 * Without the memo, a file the run had already created would count as taken and push the next call
 * on to a new number.
 */
#include "organise/path_memo.h"

#include <cstdint>
#include <string>

#include "platform/folder_entries.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

// The first name of wanted, wanted_1, wanted_2, ... at which nothing stands in folder.
std::string free_name(const platform::FolderHandle& folder, const fs::path& wanted) {
  const std::string base = platform::path_to_utf8(wanted.stem());
  const std::string extension = platform::path_to_utf8(wanted.extension());
  std::string candidate = platform::path_to_utf8(wanted.filename());
  for (std::uint64_t counter = 1;; ++counter) {
    // Checked every round because the suffix lengthens the name: under a limit of 255, a name of
    // 254 passes but its "_1" form, 256, throws.
    check_name_length(folder, candidate);
    if (!platform::name_taken_in(folder, candidate)) return candidate;
    candidate = base + "_" + std::to_string(counter) + extension;
  }
}

}  // namespace

SafePath make_path_safe(const OutputTree& output, const fs::path& wanted, PathMemo& my_pathes) {
  // Comes before the lookup because a remembered path needs its folder open too.
  OpenFolder folder = output.folder_of(wanted);
  if (const auto known = my_pathes.find(wanted); known != my_pathes.end()) {
    return {std::move(folder), known->second};
  }
  fs::path chosen =
      wanted.parent_path() / platform::path_from_utf8(free_name(folder.handle(), wanted));
  // Stores a copy before the return moves chosen away.
  my_pathes.emplace(wanted, chosen);
  return {std::move(folder), std::move(chosen)};
}

fs::path make_path_safe(const fs::path& output_dir, const fs::path& wanted, PathMemo& my_pathes) {
  const OutputTree output(output_dir);
  // Only the path leaves; the folder may point into output, which ends here.
  return make_path_safe(output, wanted, my_pathes).path;
}

void forget_path(const fs::path& wanted, PathMemo& my_pathes) {
  my_pathes.erase(wanted);
}

}  // namespace vorlen
