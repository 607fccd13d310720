// Outputs whose whole path is close to the system's limit on paths: the file written
// beside them until the run is done must fit wherever they fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/log_lines.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

// Under Linux's PATH_MAX of 4,096 bytes with its closing NUL, and more than the
// temporary file's name adds to it.
constexpr std::size_t long_path_length = 4094;

const std::string long_path_log = test::TS + "(SAY) * You say: hello\n";

// Creates folders below base, of names up to 200 bytes, so that base/folders/file_name
// is length bytes long; returns that path.
fs::path nested_path_of_length(const fs::path& base, std::size_t length,
                               const std::string& file_name) {
  fs::path folder = base;
  while (true) {
    const std::size_t used = folder.string().size() + 1 + file_name.size();
    if (used >= length) break;
    // A folder name of one byte is the least: never leave a rest smaller than two.
    std::size_t name = std::min<std::size_t>(200, length - used - 1);
    if (length - used - 1 - name == 1) --name;
    folder /= std::string(name, 'd');
  }
  fs::create_directories(folder);
  return folder / file_name;
}

std::vector<std::string> leftovers_beside(const fs::path& output) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(output.parent_path())) {
    if (entry.path() != output) names.push_back(entry.path().filename().string());
  }
  return names;
}

struct LongPathCase {
  const char* name;
  bool output_exists;
  bool through_clean_files;
};

class LongOutputPath : public testing::TestWithParam<LongPathCase> {
 protected:
  test::TempDir dir;
};

TEST_P(LongOutputPath, IsWrittenWholeWithNothingLeftBeside) {
  const LongPathCase& c = GetParam();
  const fs::path input = dir / "log_Anna_1.txt";
  test::write_file(input, long_path_log);
  const fs::path output =
      nested_path_of_length(dir.path(), long_path_length, input.filename().string());
  ASSERT_EQ(output.string().size(), long_path_length);
  if (c.output_exists) test::write_file(output, "an earlier result\n");

  const std::vector<std::string> arguments =
      c.through_clean_files
          ? std::vector<std::string>{"clean-files", "--output-dir", output.parent_path().string(),
                                     input.string()}
          : std::vector<std::string>{"clean", input.string(), output.string()};
  const auto result = test::run_program(VORLEN_LOGS_PATH, arguments);
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(test::read_file(output), "You say: hello\n");
  EXPECT_EQ(leftovers_beside(output), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, LongOutputPath,
                         testing::Values(LongPathCase{"new", false, false},
                                         LongPathCase{"replaced", true, false},
                                         LongPathCase{"clean_files", true, true}),
                         [](const testing::TestParamInfo<LongPathCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace vorlen
