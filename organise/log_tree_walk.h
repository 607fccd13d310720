#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace vorlen {

// A file met by the walk: a regular file, or a link to one read under the link's
// own name; or something to leave unopened, with the reason.
struct TreeFile {
  std::filesystem::path path;
  std::optional<std::string> skip_reason;
};

// What a visit tells the walk: go on with the next file, or stop there.
enum class WalkNext { go_on, stop };

// Visits every file below top, depth first: in each directory first all its files,
// in the order the file system lists them, then each of its subdirectories with
// everything below it, in listing order too. Each directory is listed once, when
// the walk enters it. Links to directories are not followed; a directory that
// cannot be listed, or a top that is not a directory, gives nothing. The organiser's
// own record files (is_organiser_record) hold no log lines and are passed over. The
// walk ends when visit says stop, or throws.
void walk_log_tree(const std::filesystem::path& top,
                   const std::function<WalkNext(const TreeFile&)>& visit);

}  // namespace vorlen
