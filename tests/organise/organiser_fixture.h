#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "organise/log_organiser.h"
#include "support/temp_dir.h"

namespace vorlen::test {

// The start of a line of Bob's on the 15th of January 2023.
inline const std::string day15 = "2023/01/15 10:00:00 (SAY) * ";

// Every regular file below a folder, by path relative to it, with its content; the
// organiser's manifest in the top folder is left out, unless asked for.
using FileTree = std::map<std::string, std::string>;
FileTree file_tree(const std::filesystem::path& top, bool with_manifest = false);

// An input and an empty output folder, a name field and the path memo, as a window has them.
class OrganiserTest : public testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path in = dir / "in";
  std::filesystem::path out = dir / "out";
  std::string name_field;
  PathMemo my_pathes;

  void SetUp() override;
  // Writes a log below the input folder, making its folders.
  void log(const std::string& relative_path, const std::string& content);
  OrganiseResult organise(OrganiseObserver* observer = nullptr, bool update = false);
  // The archive of one run, without update, over the logs as they are now.
  FileTree one_run_archive();
};

}  // namespace vorlen::test
