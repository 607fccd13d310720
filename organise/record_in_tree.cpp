/*
 * Searches a tree for an archive's marker by name, with a stack of folders in place of recursion,
 * and stops at the first match.
 */
#include "organise/record_in_tree.h"

#include <system_error>
#include <vector>

#include "organise/record_files.h"
#include "platform/path_utf8.h"

namespace vorlen {

namespace fs = std::filesystem;

std::optional<fs::path> find_archive_record(const fs::path& top) {
  std::vector<fs::path> pending{top};  // the folders still to list
  while (!pending.empty()) {
    const fs::path folder = std::move(pending.back());
    pending.pop_back();
    std::error_code error;
    // An error ends the listing of this folder only; the others pending are still searched.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      if (marks_an_archive(platform::path_to_utf8(it->path().filename()))) return it->path();
      std::error_code kind_error;
      // is_directory follows links, so links are ruled out first; one leading back up could
      // otherwise loop.
      if (!it->is_symlink(kind_error) && it->is_directory(kind_error))
        pending.push_back(it->path());
    }
  }
  return std::nullopt;
}

}  // namespace vorlen
