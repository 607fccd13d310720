#include "batch/multi_file_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vorlen {
namespace {

// "out" joined with a name by the system's rules ("/" on POSIX systems, "\\" on Windows).
std::string in_out(const std::string& name) {
  return "out" + std::string(1, static_cast<char>(std::filesystem::path::preferred_separator)) +
         name;
}

using Paths = std::vector<std::string>;

TEST(SplitInputList, SplitsAtEverySemicolonAndTrimsNothing) {
  const std::vector<std::pair<std::string, Paths>> cases = {
      {"", {""}},
      {"a.txt", {"a.txt"}},
      {"a.txt;b.txt", {"a.txt", "b.txt"}},
      {" a.txt ; b.txt", {" a.txt ", " b.txt"}},
      {"a;;b", {"a", "", "b"}},
      {";a;", {"", "a", ""}},
      {";", {"", ""}},
  };
  for (const auto& [list, paths] : cases) EXPECT_EQ(split_input_list(list), paths) << list;
}

TEST(OutputPathFor, JoinsTheOutputDirectoryWithTheBaseName) {
  EXPECT_EQ(output_path_for("out", "logs/log_bob.txt"), in_out("log_bob.txt"));
  EXPECT_EQ(output_path_for("out/", "/abs/log_bob.txt"), "out/log_bob.txt");
  EXPECT_EQ(output_path_for("", "logs/log_bob.txt"), "log_bob.txt");
  EXPECT_EQ(output_path_for("out", " spaced name.txt "), in_out(" spaced name.txt "));
  EXPECT_EQ(output_path_for("out", ""), in_out(""));
}

TEST(CharnameFor, OverrideThenFileNameThenTheCurrentName) {
  EXPECT_EQ(charname_for("Ann", "d/log_bob_1.txt", "old"), "Ann");
  EXPECT_EQ(charname_for("  ", "d/log_bob_1.txt", "old"), "  ");  // blanks are a name
  EXPECT_EQ(charname_for("", "d/log_bob_1.txt", "old"), "bob");
  EXPECT_EQ(charname_for("", "d/log__1.txt", "old"), "");  // the empty name is a name
  EXPECT_EQ(charname_for("", "d/chat.txt", "old"), "old");
  EXPECT_EQ(charname_for("", "log_dir/chat.txt", "old"), "old");  // the base name alone counts
}

// The multi-file run as a window drives it: each path's fields replace the last,
// whether or not the file then cleans.
std::vector<SingleFileFields> run_fields(const std::string& list, const std::string& output_dir,
                                         const std::string& name_override,
                                         SingleFileFields fields) {
  std::vector<SingleFileFields> seen;
  for (const std::string& path : split_input_list(list)) {
    fields = fields_for_path(path, output_dir, name_override, fields.charname);
    seen.push_back(fields);
  }
  return seen;
}

TEST(FieldsForPath, EachPathSetsAllThreeFieldsAndNamesCarryOver) {
  const SingleFileFields initial{"", "", "Select input file to auto-fill"};
  const auto seen =
      run_fields("a/chat.txt;missing/log_ann_2.txt;b/notes.txt;c/log_bob.txt", "out", "", initial);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].input, "a/chat.txt");
  EXPECT_EQ(seen[0].output, in_out("chat.txt"));
  EXPECT_EQ(seen[0].charname, "Select input file to auto-fill");
  EXPECT_EQ(seen[1].charname, "ann");  // a path that then fails the check still sets it
  EXPECT_EQ(seen[2].input, "b/notes.txt");
  EXPECT_EQ(seen[2].charname, "ann");
  EXPECT_EQ(seen[3].input, "c/log_bob.txt");
  EXPECT_EQ(seen[3].output, in_out("log_bob.txt"));
  EXPECT_EQ(seen[3].charname, "bob");
}

TEST(FieldsForPath, AnOverrideNamesEveryFile) {
  for (const auto& fields : run_fields("log_ann_1.txt;x.txt", "", " ", {"", "", "old"})) {
    EXPECT_EQ(fields.charname, " ");
    EXPECT_EQ(fields.output, fields.input);  // no output directory: the bare base name
  }
}

}  // namespace
}  // namespace vorlen
