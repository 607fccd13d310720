/*
 * Runs the organiser over the fixture's folders and reads an output folder back as a map from
 * relative path to text, so that a test can compare whole archives with one comparison.
 */
#include "organiser_fixture.h"

#include "organise/organise_manifest.h"

namespace vorlen::test {

namespace fs = std::filesystem;

namespace {

// The expected trees are written with LF; Windows writes each LF as CR LF (the
// command-line cases under Wine check those bytes exactly).
std::string as_written_on_posix(std::string text) {
#ifdef _WIN32
  // Erasing the CR leaves `at` on its LF, where the search goes on; a CR without an LF stays.
  std::string::size_type at = 0;
  while ((at = text.find("\r\n", at)) != std::string::npos) text.erase(at, 1);
#endif
  return text;
}

}  // namespace

FileTree file_tree(const fs::path& top, bool with_manifest) {
  FileTree files;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    // Only the top folder's manifest is left out, so a leftover journal still shows up as a
    // difference.
    if (!with_manifest && entry.path() == top / manifest_name) continue;
    // is_regular_file() follows links, hence the second check.
    if (entry.is_regular_file() && !entry.is_symlink()) {
      files[fs::relative(entry.path(), top).generic_string()] =
          as_written_on_posix(read_file(entry.path()));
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
  OrganiseResult result = organise_logs({.input = in,
                                         .output = out,
                                         .name_field = name_field,
                                         .my_pathes = &my_pathes,
                                         .observer = observer,
                                         .update = update});
  // Carried into the next call, so a test wanting a fresh start clears the field first.
  name_field = result.name_field;
  return result;
}

FileTree OrganiserTest::one_run_archive() {
  TempDir other;
  // Takes no name field, memo or update flag, so earlier runs cannot sway the expected tree.
  const OrganiseResult result = organise_logs({.input = in, .output = other.path()});
  EXPECT_TRUE(result.ok());
  return file_tree(other.path());
}

}  // namespace vorlen::test
