/*
 * Checks how a character's day files are recognised by name and how an archive folder is summed up
 * from them. The name tests call read_day_file_name alone; the folder tests fill a temporary
 * directory with touch and pass its root to summarise_archive, which counts day files only inside
 * a character's year and month folders. Each test gets a fresh directory, so the files of one are
 * not seen by the next.
 */
#include "organise/archive_summary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_error.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct DayFileName {
  const char* file_name;
  const char* name;
  // The day expected, or nothing when the name must be refused.
  std::optional<vorlen::ArchiveDay> day;
};

class DayFileNameTest : public testing::TestWithParam<DayFileName> {};

TEST_P(DayFileNameTest, ReadsTheDayOfTheCharactersOwnFilesOnly) {
  vorlen::ArchiveDay day;
  const bool read = vorlen::read_day_file_name(GetParam().file_name, GetParam().name, day);
  ASSERT_EQ(read, GetParam().day.has_value());
  if (read) {
    EXPECT_EQ(day, *GetParam().day);
  }
}

// The name has to match in full: "ann" does not own a file of "anna", while "mary_ann" keeps its
// underscore. A year, a month and a day in digits must follow, then .log.
INSTANTIATE_TEST_SUITE_P(
    Names, DayFileNameTest,
    testing::Values(DayFileName{"log_anna_2024_05_01.log", "anna", vorlen::ArchiveDay{2024, 5, 1}},
                    DayFileName{"log_mary_ann_2023_12_31.log", "mary_ann",
                                vorlen::ArchiveDay{2023, 12, 31}},
                    DayFileName{"log_anna_2024_05_01.log", "ann", std::nullopt},
                    DayFileName{"log_anna_manual_check.log", "anna", std::nullopt},
                    DayFileName{"log_anna_2024_05.log", "anna", std::nullopt},
                    DayFileName{"log_anna_2024_05_01.txt", "anna", std::nullopt},
                    DayFileName{"log_anna_2024_05_x1.log", "anna", std::nullopt},
                    DayFileName{"log_anna_2024__01.log", "anna", std::nullopt}));

class ArchiveSummaryTest : public testing::Test {
 protected:
  // Makes the parent folders first, so a test can name a file at any depth.
  void touch(const std::string& relative) const {
    const fs::path path = dir_ / relative;
    fs::create_directories(path.parent_path());
    vorlen::test::write_file(path, "2024/05/01 20:00:00 (SAY) * a line\n");
  }
  const fs::path& root() const { return dir_.path(); }

  vorlen::test::TempDir dir_;
};

TEST_F(ArchiveSummaryTest, CountsEachCharactersDaysWithTheirRange) {
  // Created before anna's files, yet anna must come first in the result.
  touch("bob/2023/11/log_bob_2023_11_30.log");
  touch("anna/2024/05/log_anna_2024_05_01.log");
  touch("anna/2023/12/log_anna_2023_12_31.log");
  touch("anna/2024/02/log_anna_2024_02_09.log");
  touch("anna/log_anna_manual_check.log");           // no day
  touch("anna/2024/05/notes.txt");                   // not a day file
  touch("anna/2024/log_anna_2024_06_01.log");        // not in a month folder
  touch("log_cy_manual_check.log");                  // a file beside the characters
  fs::create_directories(root() / "empty/2024/01");  // a folder without day files
  const auto characters = vorlen::summarise_archive(root());
  // Stops before the indexing below; two means that the empty folder and the loose file add no
  // character.
  ASSERT_EQ(characters.size(), 2U);
  EXPECT_EQ(characters[0].name, "anna");
  EXPECT_EQ(characters[0].days, 3U);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(characters[0].first, (vorlen::ArchiveDay{2023, 12, 31}));
  EXPECT_EQ(characters[0].last, (vorlen::ArchiveDay{2024, 5, 1}));
  EXPECT_EQ(characters[1].name, "bob");
  EXPECT_EQ(characters[1].days, 1U);
  EXPECT_EQ(characters[1].first, characters[1].last);
}

TEST_F(ArchiveSummaryTest, AFolderThatCannotBeReadIsNamedInTheError) {
  const fs::path missing = root() / "missing";
  try {
    (void)vorlen::summarise_archive(missing);
    // Reached only when nothing was thrown; without it a quiet return would pass the test.
    FAIL() << "no error";
  } catch (const vorlen::FileError& error) {
    EXPECT_EQ(error.path(), missing.string());
    EXPECT_FALSE(error.reason().empty());
  }
}

}  // namespace
