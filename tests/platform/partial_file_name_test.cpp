#include "platform/partial_file_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/path_utf8.h"
#include "support/temp_dir.h"

namespace vorlen::platform {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

constexpr std::size_t tag_length = 6;

std::string repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// The length in bytes of the UTF-8 character that starts at text[at].
std::size_t character_length(std::string_view text, std::size_t at) {
  std::size_t length = 1;
  while (at + length < text.size() &&
         (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
    ++length;
  }
  return length;
}

// Every output name a folder accepts gets a temporary file beside it, which then takes
// the output's place; names near the limit leave no room for the whole marker.
TEST(TemporaryFile, BesideEveryNameTheFolderAccepts) {
  TempDir dir;
  const std::size_t limit = name_length_limit(dir.path());
  const std::size_t fixed = 1 + partial_file_marker.size() + tag_length;
  for (const std::size_t length :
       {std::size_t{7}, limit - fixed, limit - fixed + 1, std::size_t{240}, limit - 1, limit}) {
    const std::string name(length, 'n');
    const fs::path target = dir / name;
    TemporaryFile temporary = create_temporary_beside(target);
    const std::string written = temporary.path.filename().string();
    EXPECT_EQ(temporary.path.parent_path(), dir.path()) << length;
    EXPECT_LE(written.size(), limit) << length;
    EXPECT_EQ(written.rfind(".nnnnnnn", 0), 0u) << length;
    EXPECT_EQ(written.find(partial_file_marker),
              written.size() - partial_file_marker.size() - tag_length)
        << length;
    temporary.handle.write_all("done", 4);
    temporary.handle.close();
    replace_file(temporary.path, target);
    EXPECT_EQ(read_file(target), "done") << length;
    fs::remove(target);
  }
}

// A name cut short keeps the longest beginning that fits and ends between characters,
// in any script; names that leave room stay whole, and so do names the folder cannot
// hold anyway (the system then refuses them by name).
TEST(PartialFileNames, CutsLongNamesBetweenCharacters) {
  const std::string fixed_parts_sample = "." + std::string(partial_file_marker) + "XXXXXX";
  const std::size_t fixed = native_name_length(fixed_parts_sample);
  for (const std::string& name :
       {repeated("a", 240), repeated("\xC3\xA9", 120), repeated("\xE2\x82\xAC", 80),
        repeated("\xF0\x9F\x98\x80", 60), "x" + repeated("\xE2\x82\xAC\xF0\x9F\x98\x80", 40)}) {
    const std::size_t length = native_name_length(name);
    for (const std::size_t spare : {0, 1, 2, 3, 13, 22, 23, 40}) {
      const std::size_t limit = length + spare;
      const std::string full = path_to_utf8(PartialFileNames(path_from_utf8(name), limit).next());
      SCOPED_TRACE(name + " within " + std::to_string(limit));
      ASSERT_GE(full.size(), fixed_parts_sample.size());
      const std::string kept = full.substr(1, full.size() - fixed_parts_sample.size());
      EXPECT_EQ(full.front(), '.');
      EXPECT_EQ(full.substr(1 + kept.size(), partial_file_marker.size()), partial_file_marker);
      EXPECT_EQ(name.rfind(kept, 0), 0u);
      EXPECT_LE(native_name_length(full), limit);
      EXPECT_EQ(kept == name, spare >= fixed);
      if (kept.size() < name.size()) {
        EXPECT_NE(static_cast<unsigned char>(name[kept.size()]) & 0xC0, 0x80);
        const std::string one_more =
            name.substr(0, kept.size() + character_length(name, kept.size()));
        EXPECT_GT(native_name_length(one_more) + fixed, limit);
      }
    }
    const std::string whole =
        path_to_utf8(PartialFileNames(path_from_utf8(name), length - 1).next());
    EXPECT_EQ(whole.substr(1, name.size()), name);
  }
}

TEST(PartialFileNames, EachTryHasANewTag) {
  PartialFileNames names("out.txt", 255);
  const fs::path first = names.next();
  EXPECT_NE(first, names.next());
  EXPECT_EQ(first.string().size(), std::string(".out.txt.vorlen-partial-XXXXXX").size());
}

}  // namespace
}  // namespace vorlen::platform
