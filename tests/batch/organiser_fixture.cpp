/*
 * Gives the organiser tests their input and output folders, a way to plant logs, one call that
 * runs the organiser on the fixture's current members, and a map of a folder's files by relative
 * path.
 */
#include "organiser_fixture.h"

#include "batch/organise_manifest.h"

namespace vorlen::test {

namespace fs = std::filesystem;

FileTree file_tree(const fs::path& top, bool with_manifest) {
  FileTree files;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    if (!with_manifest && entry.path() == top / manifest_name) continue;
    // is_regular_file() follows links, so a link to a file needs the second test to stay out.
    if (entry.is_regular_file() && !entry.is_symlink()) {
      files[fs::relative(entry.path(), top).string()] = read_file(entry.path());
    }
  }
  return files;
}

void OrganiserTest::SetUp() {
  fs::create_directories(in);
  fs::create_directories(out);
}

void OrganiserTest::log(const std::string& relative_path, const std::string& content) {
  fs::create_directories((in / relative_path).parent_path());
  write_file(in / relative_path, content);
}

OrganiseResult OrganiserTest::organise(OrganiseObserver* observer, bool update) {
  return organise_logs(in, out, name_field, my_pathes, observer, nullptr, update);
}

}  // namespace vorlen::test
