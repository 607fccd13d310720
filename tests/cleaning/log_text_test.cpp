/*
 * Checks how raw line bytes turn into the working text and back, then holds the UTF-8 check to a
 * plain table. The parameterised cases and the LogText tests go through working() and raw(), which
 * put the append functions into return-value form so that a round trip reads as one expression.
 * The Utf8Check tests hand their bytes to expect_as_the_table, which compares is_valid_utf8 with
 * the byte-by-byte well_formed_utf8 at several offsets.
 */
#include "cleaning/log_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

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

// Steps one character at a time until pos reaches the size, so it ends only because advance_chars
// moves forward from each position before the end. Empty text gives 0.
std::size_t char_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos = advance_chars(text, pos, 1)) ++count;
  return count;
}

struct Utf8Case {
  const char* what;
  std::string bytes;
  bool valid;
  // Characters of the working form, where each byte that cannot be decoded counts as one:
  // "caf\xE9" gives 4, and the two bytes C0 AF give 2.
  std::size_t chars;
};

// GoogleTest finds this through the namespace of the type, so it has to stay beside Utf8Case. A
// failing case is then shown by its label.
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
  // Must hold for invalid input too. ED B2 80 is the hard case: it spells U+DC80, the kind of code
  // point that stands for a stray byte, so its three bytes have to be escaped one by one to come
  // back unchanged.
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
    // The count constructor is needed for b = 0: it makes a string of one NUL byte, where a C
    // string would be empty.
    const std::string bytes(1, static_cast<char>(b));
    EXPECT_EQ(raw(working(bytes)), bytes) << b;
    EXPECT_EQ(char_count(working(bytes)), 1u) << b;
  }
}

TEST(LogText, MovesByCharacters) {
  // Offsets in the working text: a at 0, the accented letter at 1, the emoji at 3 to 6, the
  // escaped FF from 7, and b last. The literal is split because b is a hex digit and would be read
  // as part of the \xFF escape.
  const std::string text = working(
      "a\xC3\xA9\xF0\x9F\x98\x80\xFF"
      "b");
  EXPECT_EQ(advance_chars(text, 0, 3), 7u);
  EXPECT_EQ(code_point_at(text, 3), U'\U0001F600');
  EXPECT_EQ(code_point_at(text, 7), char32_t{0xDCFF});
  // From the start of b, one step back must land on the start of the escaped byte, not inside its
  // encoding.
  EXPECT_EQ(previous_char(text, text.size() - 1), 7u);
  // Asking for more characters than there are stops at the end of the text.
  EXPECT_EQ(advance_chars(text, 0, 100), text.size());
}

// Well-formed UTF-8 as the Unicode Standard tabulates it: for each lead byte, the
// range of the second byte; later bytes are 80..BF.
struct LeadRule {
  unsigned char first_low, first_high, second_low, second_high;
  std::size_t size;
};
// Bytes that no row covers, 80 to C1 and F5 to FF, cannot begin a character. The narrowed second
// bytes shut out overlong forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
constexpr std::array<LeadRule, 9> well_formed = {{
    {0x00, 0x7F, 0, 0, 1},
    {0xC2, 0xDF, 0x80, 0xBF, 2},
    {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3},
    {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF3, 0x80, 0xBF, 4},
    {0xF4, 0xF4, 0x80, 0x8F, 4},
}};

bool well_formed_utf8(const std::string& text) {
  // Read as unsigned, since where char is signed a byte such as C3 would be negative and pass the
  // test for ASCII.
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const LeadRule* rule = nullptr;
    for (const LeadRule& r : well_formed) {
      if (p[i] >= r.first_low && p[i] <= r.first_high) rule = &r;
    }
    // The length is tested before any later byte is read. With E2 as the last byte, size 3 runs
    // past the end and the text is refused here.
    if (rule == nullptr || i + rule->size > text.size()) return false;
    if (rule->size > 1 && (p[i + 1] < rule->second_low || p[i + 1] > rule->second_high)) {
      return false;
    }
    for (std::size_t k = 2; k < rule->size; ++k) {
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
    }
    i += rule->size;
  }
  return true;
}

// Checks bytes alone, and inside ASCII around the first 8-byte and 32-byte
// boundaries, so that they straddle a word read at once every way.
void expect_as_the_table(const std::string& bytes) {
  // A three-byte sequence after 7 letters fills bytes 7 to 9 and so crosses the boundary at 8; 31
  // does the same at 32. The empty tail leaves a cut sequence at the very end, while the long one
  // puts ASCII behind it.
  for (std::size_t before :
       {std::size_t{0}, std::size_t{6}, std::size_t{7}, std::size_t{30}, std::size_t{31}}) {
    for (const char* after : {"", "abcdefghijklmnopqrstuvwxyz0123456789"}) {
      const std::string text = std::string(before, 'a') + bytes + after;
      ASSERT_EQ(is_valid_utf8(text), well_formed_utf8(text))
          << "bytes " << testing::PrintToString(bytes) << " after " << before << " ASCII";
    }
  }
}

// Every class of byte: both ends of each range the table and the lead bytes name.
const std::string edges(
    "\x00\x41\x7F\x80\x8F\x90\x9F\xA0\xBF\xC0\xC1\xC2\xDF\xE0\xE1\xEC\xED"
    "\xEE\xEF\xF0\xF1\xF3\xF4\xF5\xF7\xF8\xFF",
    27);

TEST(Utf8Check, EveryPairOfBytesAsTheTableSays) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      expect_as_the_table(std::string{static_cast<char>(first), static_cast<char>(second)});
    }
    // A failed ASSERT leaves only the helper it stands in, so the caller has to ask before it goes
    // on to the next first byte.
    if (HasFatalFailure()) return;
  }
}

TEST(Utf8Check, LongerSequencesWithEveryEdgeAsTheTableSays) {
  for (int lead = 0xE0; lead <= 0xF4; ++lead) {
    for (int second = 0; second < 256; ++second) {
      for (const char third : edges) {
        expect_as_the_table(std::string{static_cast<char>(lead), static_cast<char>(second), third});
      }
    }
    for (const char second : edges) {
      // Leads below F0 are complete with three bytes and were covered by the loop above.
      if (lead < 0xF0) break;
      for (const char third : edges) {
        for (const char fourth : edges) {
          expect_as_the_table(std::string{static_cast<char>(lead), second, third, fourth});
        }
      }
    }
    if (HasFatalFailure()) return;
  }
}

TEST(Utf8Check, RandomTextOfCharactersAndStrayBytesAsTheTableSays) {
  // Pieces 0 to 4 are whole characters and 5 to 7 are not, which the choice of index below relies
  // on. Neighbours can still join up: E2 82 followed by 80 is a well-formed character, so the
  // expected answer comes from the table and not from the pieces drawn.
  const std::array<std::string, 8> pieces = {
      "a", " ", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xED\xB2\x80", "\xE2\x82"};
  // The sequence of mt19937 is set by the C++ standard, so a constant seed with plain remainders
  // gives the same texts on every run and platform.
  std::mt19937 random(20261216);
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 60);
    for (int k = 0; k < count; ++k) {
      // Mostly well-formed characters, a stray byte now and then.
      const std::size_t piece = random() % 100 < 97 ? random() % 5 : 5 + random() % 3;
      text += pieces[piece];
    }
    expect_as_the_table(text);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace vorlen
