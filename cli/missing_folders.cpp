/*
 * Makes the folders a path lacks, and takes them away again when one of them cannot be made.
 */
#include "cli/missing_folders.h"

#include <system_error>
#include <utility>

#include "platform/file_error.h"
#include "platform/path_utf8.h"

namespace vorlen::cli {

namespace fs = std::filesystem;

void remove_empty_folders(const std::vector<fs::path>& folders) {
  std::error_code error;
  for (const fs::path& folder : folders) fs::remove(folder, error);  // fails unless empty
}

std::vector<fs::path> create_missing_folders(const fs::path& path) {
  std::vector<fs::path> missing;
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone counts as existing.
  for (fs::path folder = path; !folder.empty() && !fs::exists(fs::symlink_status(folder, error));
       folder = folder.parent_path()) {
    missing.push_back(folder);
    // A root is its own parent; without this the loop would not end.
    if (folder == folder.parent_path()) break;
  }
  std::vector<fs::path> created;
  while (!missing.empty()) {  // the outermost first
    const fs::path folder = std::move(missing.back());
    missing.pop_back();
    if (!fs::create_directory(folder, error) && error) {
      // This call has an error code of its own, so error still holds why the creation failed.
      remove_empty_folders(created);
      throw FileError(platform::path_to_utf8(folder),
                      "cannot create the folder: " + error.message());
    }
    created.insert(created.begin(), folder);
  }
  return created;
}

}  // namespace vorlen::cli
