// Text and paths: UTF-8 in the program, the system's own form in the path.
#include "platform/path_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlen::platform {
namespace {

TEST(PathUtf8, NamesInEveryScriptRoundTrip) {
  for (const std::string text :
       {"log_\xC3\x89lise_1.txt", "\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2/a.txt",
        "dir/\xF0\x90\x90\xB7.log", "plain.txt", ""}) {
    EXPECT_EQ(path_to_utf8(path_from_utf8(text)), text);
  }
}

TEST(PathUtf8, TheSystemGetsItsOwnFormOfTheName) {
  const std::filesystem::path path = path_from_utf8("\xC3\x89lise-\xF0\x90\x90\xB7");
#ifdef _WIN32
  EXPECT_EQ(path.native(), std::wstring(L"\u00C9lise-\U00010437"));
#else
  EXPECT_EQ(path.native(), "\xC3\x89lise-\xF0\x90\x90\xB7");
#endif
  EXPECT_EQ(path.filename(), path);
}

#ifndef _WIN32
// A file name on a POSIX system is bytes: what is not UTF-8 passes unchanged.
TEST(PathUtf8, BytesThatAreNoUtf8PassUnchanged) {
  const std::string bytes = "log_\xE9lise_\xFF\xFE.txt";
  EXPECT_EQ(path_from_utf8(bytes).native(), bytes);
  EXPECT_EQ(path_to_utf8(path_from_utf8(bytes)), bytes);
}
#endif

}  // namespace
}  // namespace vorlen::platform
