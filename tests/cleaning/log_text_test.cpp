#include "cleaning/log_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlen {
namespace {

std::string working(std::string_view bytes) {
  std::string out;
  append_working_form(bytes, out);
  return out;
}

std::string raw(std::string_view text) {
  std::string out;
  append_raw_bytes(text, out);
  return out;
}

std::size_t char_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos = advance_chars(text, pos, 1)) ++count;
  return count;
}

struct Utf8Case {
  const char* what;
  std::string bytes;
  bool valid;
  std::size_t chars;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
  *os << c.what;
}

class Utf8Cases : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Cases, DecodesStrictlyAndRoundTrips) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(is_valid_utf8(c.bytes), c.valid);
  const std::string text = working(c.bytes);
  EXPECT_EQ(text == c.bytes, c.valid) << "a valid line is its own working form";
  EXPECT_EQ(has_escaped_bytes(text), !c.valid);
  EXPECT_EQ(char_count(text), c.chars);
  EXPECT_EQ(raw(text), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Cases,
    testing::Values(Utf8Case{"ascii", "hello", true, 5},
                    Utf8Case{"accents", "caf\xC3\xA9", true, 4},
                    Utf8Case{"astral", "\xF0\x9F\x98\x80!", true, 2},
                    Utf8Case{"byte-order mark", "\xEF\xBB\xBFx", true, 2},
                    Utf8Case{"highest code point", "\xF4\x8F\xBF\xBF", true, 1},
                    Utf8Case{"Latin-1", "caf\xE9", false, 4},
                    Utf8Case{"overlong slash", "\xC0\xAF", false, 2},
                    Utf8Case{"overlong three bytes", "\xE0\x80\xAF", false, 3},
                    Utf8Case{"encoded surrogate", "\xED\xA0\x80", false, 3},
                    Utf8Case{"escape-like surrogate", "\xED\xB2\x80", false, 3},
                    Utf8Case{"above U+10FFFF", "\xF4\x90\x80\x80", false, 4},
                    Utf8Case{"truncated at the end", "ab\xE2\x82", false, 4},
                    Utf8Case{"truncated before ASCII", "\xE2\x82z", false, 3},
                    Utf8Case{"lone continuation", "\x80", false, 1},
                    Utf8Case{"F5 and up", "\xF5\xFF", false, 2}, Utf8Case{"empty", "", true, 0}));

TEST(LogText, EveryByteValueRoundTripsAlone) {
  for (int b = 0; b < 256; ++b) {
    const std::string bytes(1, static_cast<char>(b));
    EXPECT_EQ(raw(working(bytes)), bytes) << b;
    EXPECT_EQ(char_count(working(bytes)), 1u) << b;
  }
}

TEST(LogText, MovesByCharacters) {
  const std::string text = working(
      "a\xC3\xA9\xF0\x9F\x98\x80\xFF"
      "b");
  EXPECT_EQ(advance_chars(text, 0, 3), 7u);
  EXPECT_EQ(code_point_at(text, 3), U'\U0001F600');
  EXPECT_EQ(code_point_at(text, 7), char32_t{0xDCFF});
  EXPECT_EQ(previous_char(text, text.size() - 1), 7u);
  EXPECT_EQ(advance_chars(text, 0, 100), text.size());
}

}  // namespace
}  // namespace vorlen
