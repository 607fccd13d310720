// The line cleaner against the plain code-point cleaner, on lines built at random
// from the pieces that steer its steps (tags, markers, colour tags, translations,
// names) mixed with what upsets byte offsets: characters of two to four bytes, also
// inside the first 20, bytes that are not UTF-8, bytes that look like the cleaner's
// own escapes, and white space beyond ASCII. Every line under every set of flags.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>

#include "bench/reference_cleaner.h"
#include "cleaning/cleaning_flags.h"
#include "cleaning/line_cleaner.h"

namespace vorlen {
namespace {

constexpr std::array<std::string_view, 44> pieces = {
    "2023/01/15 12:34:56 ",
    "2023/01/15 12:34:\xC3\xA9 ",
    "(SAY)",
    "(SAY/EMT)",
    "(SYSTEM/XP)",
    " * ",
    ") * ",
    " *",
    "@{FF80}",
    "@{0A9F}",
    "@{ff80}",
    "@{",
    "@{FF8",
    "}",
    "{",
    "{:",
    "{:en:",
    "{:de:",
    "}@{",
    "}@{W",
    "You",
    "Vous",
    "Du",
    "you",
    " says",
    " laugh",
    ": ",
    ":",
    " ",
    "  ",
    "\t",
    "\n",
    "\xE3\x80\x80",  // U+3000, white space
    "\xC2\x85",      // U+0085, white space
    "[G]",
    "[",
    "]",
    "caf\xC3\xA9",
    "\xF0\x9F\x98\x80",
    "\xFF",
    "\xC3",
    "\xE2\x82",
    "\xED\xB2\x80",  // an encoded surrogate: not UTF-8
    "hello",
};

constexpr std::array<std::string_view, 4> sample_names = {"bob smith", "\xC3\xA9lodie", "ann  lee",
                                                          "b\xFFob"};

std::string random_line(std::mt19937& random) {
  std::string line;
  if (random() % 2 == 0) line += "2023/01/15 12:34:56 ";
  const std::size_t count = random() % 14;
  for (std::size_t i = 0; i < count; ++i) line += pieces[random() % pieces.size()];
  if (random() % 4 != 0) line += '\n';
  return line;
}

CleaningOptions options_with(unsigned flags, std::string_view name) {
  CleaningOptions options;
  for (std::size_t i = 0; i < cleaning_flags.size(); ++i) {
    options.*cleaning_flags[i].value = (flags >> i) & 1;
  }
  options.charname = name;
  return options;
}

TEST(CleanerAgainstPlainCleaner, SameBytesForEveryLineAndEveryFlag) {
  std::mt19937 random(20231115);
  constexpr unsigned flag_sets = 1u << cleaning_flags.size();
  for (int i = 0; i < 400; ++i) {
    const std::string line = random_line(random);
    const std::string_view name = sample_names[i % sample_names.size()];
    for (unsigned flags = 0; flags < flag_sets; ++flags) {
      const CleaningOptions options = options_with(flags, name);
      ASSERT_EQ(LineCleaner(options).clean(line), reference::clean_line(line, options))
          << "flags " << flags << ", name \"" << name << "\", line \"" << line << "\"";
    }
  }
}

// Lines that the pieces rarely build: long ones, and the spots where a character of
// several bytes meets a cut.
TEST(CleanerAgainstPlainCleaner, SameBytesAtCutsThroughWideCharacters) {
  const std::string wide_stamp = "\xF0\x9F\x98\x80\xF0\x9F\x98\x80/01/15 12:34:56 ";
  const std::array<std::string, 6> lines = {
      wide_stamp + "(SAY) * You say: hi\n",
      "2023/01/15 12:34:5\xFF (SAY) * You say: hi\n",
      "2023/01/15 12:34:5\xC3\xA9(SAY) * Du sagt: "
      "{:\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80x}@{\xC3\xA9z\n",
      "2023/01/15 12:34:56 (SAY) * " + std::string(5000, 'a') + " {:en:x}@{Wy",
      "2023/01/15 12:34:56 (SAY) * [\xC3\xA9] You \xE3\x80\x80: hi\n",
      "\xE3\x80\x80\xC2\x85 \t * Vous \xFF\n",
  };
  for (const std::string& line : lines) {
    for (unsigned flags = 0; flags < 1u << cleaning_flags.size(); ++flags) {
      const CleaningOptions options = options_with(flags, "bob");
      EXPECT_EQ(LineCleaner(options).clean(line), reference::clean_line(line, options))
          << "flags " << flags << ", line \"" << line << "\"";
    }
  }
}

}  // namespace
}  // namespace vorlen
