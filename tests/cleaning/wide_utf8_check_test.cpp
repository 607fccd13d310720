#include "cleaning/log_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cleaning/wide_utf8_check.h"

namespace vorlen {
namespace {

// Well-formed UTF-8 as the Unicode Standard tabulates it: for each lead byte, the
// range of the second byte; later bytes are 80..BF.
struct LeadRule {
  unsigned char first_low, first_high, second_low, second_high;
  std::size_t size;
};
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

// Checks bytes alone, and inside ASCII around the first 32-byte boundary, so that they
// straddle it every way (32 bytes and more are checked 32 at a time where the
// processor can, the last few byte by byte).
void expect_as_the_table(const std::string& bytes) {
  for (std::size_t before : {std::size_t{0}, std::size_t{30}, std::size_t{31}}) {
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
  const std::array<std::string, 8> pieces = {
      "a", " ", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xED\xB2\x80", "\xE2\x82"};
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

namespace vorlen {
namespace {

// A block is found free of the bytes HTML escapes exactly when it holds none of them,
// wherever they stand: in the part checked 32 bytes at a time and in the last bytes,
// for every ASCII byte and for the lead bytes beyond it. Where the processor cannot
// check wide, nothing is known.
TEST(BlockText, MarkupBytesAreFoundAtEveryOffset) {
  std::vector<std::string> characters;
  for (int byte = 0; byte < 0x80; ++byte) characters.emplace_back(1, static_cast<char>(byte));
  for (const char* beyond :
       {"\xC2\xA0", "\xC2\x85", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
    characters.emplace_back(beyond);
  }
  const bool wide =
      check_utf8_wide(reinterpret_cast<const unsigned char*>(edges.data()), 0, true).has_value();
  for (const std::string& character : characters) {
    const auto first = static_cast<unsigned char>(character[0]);
    const bool markup = (first < 0x20 && first != '\t' && first != '\n') || first == '&' ||
                        first == '<' || first == '>' || first == 0x7F || first == 0xC2;
    ASSERT_EQ(holds_no_markup_byte(character), !markup) << testing::PrintToString(character);
    for (std::size_t offset = 0; offset < 100; ++offset) {
      const std::string text = std::string(offset, 'a') + character + std::string(99 - offset, 'b');
      const BlockText found = check_block_text(text);
      ASSERT_TRUE(found.valid_utf8) << testing::PrintToString(character);
      ASSERT_EQ(found.markup_free, wide && !markup)
          << testing::PrintToString(character) << " at " << offset;
    }
  }
  // A byte that is not UTF-8 in the last bytes, after the part checked wide.
  const BlockText invalid = check_block_text(std::string(70, 'a') + "\xFF" + "bbbb");
  EXPECT_FALSE(invalid.valid_utf8);
  EXPECT_FALSE(invalid.markup_free);
  EXPECT_EQ(check_block_text(std::string(200, 'a') + "\n\t").markup_free, wide);
}

}  // namespace
}  // namespace vorlen
