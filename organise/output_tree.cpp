/*
 * Turns a wanted path into an open folder below the output folder. The two paths are compared as
 * text first, then the folders between them are opened or created one by one, each from the handle
 * of the one above.
 */
#include "organise/output_tree.h"

#include <string>

#include "platform/files.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

// A path without the empty last element that a trailing separator leaves.
fs::path without_trailing_separator(const fs::path& path) {
  fs::path normal = path.lexically_normal();
  // "out/" has an empty file name and becomes "out"; a bare root has no relative path and stays.
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

// The folders from the output folder down to the one wanted lies in; throws when
// wanted does not lie below it.
fs::path folders_below(const fs::path& output_dir, const fs::path& wanted) {
  // With output "out", a wanted "out/ann/2024/x.log" gives "ann/2024", and "out/x.log" gives ".".
  // The result is empty when none can be formed, as between an absolute and a relative path.
  fs::path relative = without_trailing_separator(wanted.parent_path())
                          .lexically_relative(without_trailing_separator(output_dir));
  if (relative.empty()) {
    throw FileError(platform::path_to_utf8(wanted),
                    "does not lie inside the output folder " + platform::path_to_utf8(output_dir));
  }
  for (const fs::path& part : relative) {
    // "other/x.log" against "out" gives "../other", refused for its "..".
    if (part == ".." || (part == "." && relative != ".")) {
      throw FileError(platform::path_to_utf8(wanted), "does not lie inside the output folder " +
                                                          platform::path_to_utf8(output_dir));
    }
  }
  return relative;
}

}  // namespace

// Links are resolved first because open_folder refuses one in the last place. path_ keeps the
// spelling given, which folders_below compares with.
OutputTree::OutputTree(const fs::path& output_dir)
    : path_(output_dir),
      handle_(platform::open_folder(platform::resolve_links(output_dir))),
      name_limit_(platform::name_length_limit(handle_)) {}

OpenFolder OutputTree::folder_of(const fs::path& wanted) const {
  const fs::path relative = folders_below(path_, wanted);
  // This result only points at handle_, so the tree must outlive it.
  if (relative == ".") return OpenFolder::output(handle_);
  platform::FolderHandle folder;
  for (const fs::path& part : relative) {
    // The first round starts from the output folder, later ones from the folder just opened. The
    // assignment below closes that parent only after its child is open.
    const platform::FolderHandle& parent = folder.is_open() ? folder : handle_;
    check_name_length(parent, platform::path_to_utf8(part));
    folder = platform::open_or_create_folder(parent, platform::path_to_utf8(part));
  }
  return OpenFolder::below(std::move(folder));
}

void check_name_length(const platform::FolderHandle& folder, const std::string& name) {
  // Asked of each folder anew, as name_limit() speaks for the output folder only.
  const std::size_t limit = platform::name_length_limit(folder);
  const std::size_t length = platform::native_name_length(name);
  if (length > limit) {
    throw NameTooLong(platform::path_to_utf8(folder.path() / platform::path_from_utf8(name)),
                      "the name is " + std::to_string(length) + " bytes long; the folder " +
                          "allows at most " + std::to_string(limit));
  }
}

}  // namespace vorlen
