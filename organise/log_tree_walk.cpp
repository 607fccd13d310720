/*
 * Walks a folder tree with an explicit stack instead of recursion and hands its files to a
 * callback one at a time. Each directory popped from the stack is listed in full, its entries are
 * sorted by kind into files and subdirectories, the files are visited, and the subdirectories are
 * then pushed. Entries that should not be opened still reach the callback, carrying a reason.
 */
#include "organise/log_tree_walk.h"

#include <system_error>
#include <vector>

#include "organise/record_files.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

enum class EntryKind { file, directory, ignored, not_regular, dangling_link };

EntryKind kind_of_link_target(const fs::directory_entry& entry) {
  std::error_code error;
  const fs::file_status target = entry.status(error);
  // The error code needs no look of its own: a failed query shows in the type, as none or
  // not_found.
  switch (target.type()) {
    case fs::file_type::regular:
      return EntryKind::file;
    case fs::file_type::directory:
      return EntryKind::ignored;  // links to directories are not followed
    case fs::file_type::not_found:
      return EntryKind::dangling_link;
    case fs::file_type::none:
    case fs::file_type::unknown:
      return EntryKind::file;  // cannot tell: reading it will say why
    default:
      return EntryKind::not_regular;
  }
}

EntryKind kind_of(const fs::directory_entry& entry) {
  std::error_code error;
  // Looks at the entry itself, not through a link, so a link to a directory never counts as a
  // directory and cannot lead the walk in a circle.
  switch (entry.symlink_status(error).type()) {
    case fs::file_type::regular:
      return EntryKind::file;
    case fs::file_type::directory:
      return EntryKind::directory;
    case fs::file_type::symlink:
      return kind_of_link_target(entry);
    case fs::file_type::none:
    case fs::file_type::not_found:
    case fs::file_type::unknown:
      return EntryKind::file;  // cannot tell: reading it will say why
    default:
      return EntryKind::not_regular;
  }
}

struct Listing {
  std::vector<TreeFile> files;
  std::vector<fs::path> directories;
};

Listing list_directory(const fs::path& directory) {
  Listing listing;
  std::error_code error;
  // A directory that cannot be opened gives the end iterator at once; an error while stepping ends
  // the loop and keeps the entries gathered so far.
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    // Tested before the kind, so a directory with such a name is passed over too, with everything
    // below it.
    if (is_organiser_record(platform::path_to_utf8(it->path().filename()))) continue;
    switch (kind_of(*it)) {
      case EntryKind::file:
        listing.files.push_back({it->path(), std::nullopt});
        break;
      case EntryKind::directory:
        listing.directories.push_back(it->path());
        break;
      case EntryKind::ignored:
        break;
      case EntryKind::not_regular:
        listing.files.push_back(
            {it->path(), "is not a regular file (a pipe, socket or device); left unread"});
        break;
      case EntryKind::dangling_link:
        listing.files.push_back({it->path(), "is a link to nothing; left unread"});
        break;
    }
  }
  return listing;
}

}  // namespace

void walk_log_tree(const fs::path& top, const std::function<WalkNext(const TreeFile&)>& visit) {
  std::vector<fs::path> pending{top};  // the directories still to enter, next one last
  while (!pending.empty()) {
    const fs::path directory = std::move(pending.back());
    pending.pop_back();
    // The listing is complete before the first visit, so files a visit creates in this directory
    // are not met.
    Listing listing = list_directory(directory);
    for (const TreeFile& file : listing.files) {
      if (visit(file) == WalkNext::stop) return;
    }
    // Pushed in reverse because the last one is taken first: with a and b listed, b then a are
    // pushed, and a with all below it is done before b.
    pending.insert(pending.end(), std::make_move_iterator(listing.directories.rbegin()),
                   std::make_move_iterator(listing.directories.rend()));
  }
}

}  // namespace vorlen
