#include "search/byte_scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "cleaning/color_tag.h"
#include "cleaning/log_text.h"
#include "search/fold_variants.h"

namespace vorlen {

// Two bytes sought at a distance from each start: an ASCII letter in either case
// with its case bit set (see Probe).
struct BytePair {
  char first_byte;
  char first_bit;
  char second_byte;
  char second_bit;
  std::size_t first_at;
  std::size_t second_at;
};

// A block of starts that holds candidates: bit k of starts stands for start + k; a
// block of no starts means that the scan reached its end at start.
struct PairBlock {
  std::size_t start;
  std::uint32_t starts;
  std::size_t width;
};

namespace {

constexpr std::size_t shortest_useful_ascii = 3;
constexpr std::string_view color_tag_start = "@{";

char lower_ascii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper_ascii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// How rare a byte is in chat text, higher rarer: letters by their frequency in
// European languages, digits and spaces common (every timestamp has them).
int rarity(char c) {
  static constexpr std::string_view letters = "etaoinsrhldcumfpgwybvkxjqz";
  if (c == ' ') return 0;
  if (c >= '0' && c <= '9') return 1;
  if (const std::size_t at = letters.find(lower_ascii(c)); at != std::string_view::npos) {
    return 2 + static_cast<int>(at);
  }
  return 20;
}

// The index of the rarest byte but the one at index other (none: bytes.size()).
std::size_t rarest_byte(std::string_view bytes, std::size_t other = std::string_view::npos) {
  std::size_t best = bytes.size();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i != other && (best == bytes.size() || rarity(bytes[i]) > rarity(bytes[best]))) best = i;
  }
  return best;
}

// A byte as a finder compares it: an ASCII letter sought in either case with bit 5
// set, which makes "L" and "l" one byte and no other two.
struct Probe {
  char byte;
  char case_bit;
};

Probe probe_of(char c, bool any_case) {
  const bool letter = any_case && lower_ascii(c) != upper_ascii(c);
  return {letter ? lower_ascii(c) : c, letter ? char{0x20} : char{0}};
}

bool equal_any_case(const char* text, std::string_view lower) {
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (lower_ascii(text[i]) != lower[i]) return false;
  }
  return true;
}

// The longest stretch of ASCII of a folded text.
std::string_view longest_ascii(std::string_view text) {
  std::string_view best;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) continue;
    if (i - start > best.size()) best = text.substr(start, i - start);
    start = i + 1;
  }
  return best;
}

// A byte that is not UTF-8 stands as U+DC00 + byte in the working form.
constexpr char32_t escaped_bytes_start = 0xDC00;

bool is_escaped_byte(char32_t c) {
  return c >= escaped_bytes_start + 0x80 && c <= escaped_bytes_start + 0xFF;
}

// Every character of the folded patterns but the escaped bytes.
std::u32string characters_of(const std::vector<std::string>& folded_patterns) {
  std::u32string characters;
  for (const std::string& pattern : folded_patterns) {
    for (std::size_t i = 0; i < pattern.size();
         i += char_size(static_cast<unsigned char>(pattern[i]))) {
      const char32_t c = code_point_at(pattern, i);
      if (!is_escaped_byte(c)) characters.push_back(c);
    }
  }
  return characters;
}

// The first character of a folded text outside ASCII that is not an escaped byte.
std::u32string first_other_character(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += char_size(static_cast<unsigned char>(text[i]))) {
    const char32_t c = code_point_at(text, i);
    if (c >= 0x80 && !is_escaped_byte(c)) return std::u32string(1, c);
  }
  return {};
}

std::size_t memchr_at(const char* data, std::size_t from, std::size_t to, char byte) {
  if (from >= to) return to;
  const void* found = std::memchr(data + from, byte, to - from);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : to;
}

// The scans of a pair below, for a vector of 16 or 32 bytes: the pair's bytes spread
// over a vector each, and which of the starts from a place hold both.
#define VORLEN_PAIR_SCAN(WIDTH, TARGET, VECTOR, SET1, LOAD, OR, EQUAL, AND, MASK)               \
  struct PairVectors##WIDTH {                                                                   \
    VECTOR first_byte, first_bit, second_byte, second_bit;                                      \
  };                                                                                            \
  TARGET std::uint32_t pair_starts_##WIDTH(const PairVectors##WIDTH& v, const char* first,      \
                                           const char* second) {                                \
    const VECTOR both = AND(                                                                    \
        EQUAL(OR(LOAD(reinterpret_cast<const VECTOR*>(first)), v.first_bit), v.first_byte),     \
        EQUAL(OR(LOAD(reinterpret_cast<const VECTOR*>(second)), v.second_bit), v.second_byte)); \
    return static_cast<std::uint32_t>(MASK(both));                                              \
  }                                                                                             \
  /* The first block of WIDTH starts from start on that holds candidates, up to last */         \
  /* (the first start whose block would read past the data); two blocks at a time, */           \
  /* since most of a log holds none. */                                                         \
  TARGET PairBlock next_pair_block_##WIDTH(const BytePair& pair, const char* data,              \
                                           std::size_t start, std::size_t last) {               \
    const PairVectors##WIDTH v{SET1(pair.first_byte), SET1(pair.first_bit),                     \
                               SET1(pair.second_byte), SET1(pair.second_bit)};                  \
    const char* first = data + pair.first_at;                                                   \
    const char* second = data + pair.second_at;                                                 \
    constexpr std::size_t width = WIDTH;                                                        \
    while (start + 2 * width <= last) {                                                         \
      if ((pair_starts_##WIDTH(v, first + start, second + start) |                              \
           pair_starts_##WIDTH(v, first + start + width, second + start + width)) != 0) {       \
        break;                                                                                  \
      }                                                                                         \
      start += 2 * width;                                                                       \
    }                                                                                           \
    for (; start + width <= last; start += width) {                                             \
      const std::uint32_t starts = pair_starts_##WIDTH(v, first + start, second + start);       \
      if (starts != 0) return {start, starts, width};                                           \
    }                                                                                           \
    return {start, 0, width};                                                                   \
  }

#if defined(__SSE2__)
VORLEN_PAIR_SCAN(16, , __m128i, _mm_set1_epi8, _mm_loadu_si128, _mm_or_si128, _mm_cmpeq_epi8,
                 _mm_and_si128, _mm_movemask_epi8)
#endif
#if defined(__x86_64__) || defined(__i386__)
#define VORLEN_PAIR_SCAN_AVX2 1
VORLEN_PAIR_SCAN(32, __attribute__((target("avx2"))), __m256i, _mm256_set1_epi8, _mm256_loadu_si256,
                 _mm256_or_si256, _mm256_cmpeq_epi8, _mm256_and_si256, _mm256_movemask_epi8)
#endif
#undef VORLEN_PAIR_SCAN

// The pair scan the processor runs fastest; nothing where there is none.
PairScan pick_pair_scan() {
#if defined(VORLEN_PAIR_SCAN_AVX2)
  if (__builtin_cpu_supports("avx2")) return next_pair_block_32;
#endif
#if defined(__SSE2__)
  return next_pair_block_16;
#else
  return nullptr;
#endif
}

}  // namespace

ByteScan::ByteScan(const std::vector<std::string>& folded_patterns) : pair_scan_(pick_pair_scan()) {
  const std::vector<FoldVariant> variants = characters_folding_into(characters_of(folded_patterns));
  for (const std::string& pattern : folded_patterns) add_pattern(pattern, variants);
  finders_.push_back({.bytes = std::string(color_tag_start), .color_tag = true});
  mark_pattern_bytes(folded_patterns, variants);
  for (Finder& finder : finders_) {
    finder.anchor = rarest_byte(finder.bytes);
    finder.second = rarest_byte(finder.bytes, finder.anchor);
  }
  cursors_.resize(finders_.size());
  found_.resize(finders_.size());
  found_from_.resize(finders_.size());
  restart();
}

void ByteScan::add_pattern(const std::string& folded, const std::vector<FoldVariant>& variants) {
  const std::string_view ascii = longest_ascii(folded);
  std::u32string sought;
  if (ascii.size() >= shortest_useful_ascii || ascii.size() == folded.size()) {
    finders_.push_back({.bytes = std::string(ascii), .any_case = true});
    for (const char c : ascii) sought.push_back(static_cast<char32_t>(c));
  } else {
    sought = first_other_character(folded);
    if (sought.empty()) {
      // ASCII and bytes that are not UTF-8, which stand for themselves: seek the first
      // of those bytes.
      std::string raw;
      append_raw_bytes(folded, raw);
      const auto other = std::find_if(raw.begin(), raw.end(),
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
      finders_.push_back({.bytes = std::string(1, *other)});
      return;
    }
  }
  for (const FoldVariant& variant : variants) {
    if (!holds_any(variant.folded, sought)) continue;
    if (std::none_of(finders_.begin(), finders_.end(),
                     [&](const Finder& finder) { return finder.bytes == variant.bytes; })) {
      finders_.push_back({.bytes = variant.bytes});
    }
  }
}

void ByteScan::mark_pattern_bytes(const std::vector<std::string>& folded_patterns,
                                  const std::vector<FoldVariant>& variants) {
  for (const std::string& pattern : folded_patterns) {
    for (std::size_t i = 0; i < pattern.size();
         i += char_size(static_cast<unsigned char>(pattern[i]))) {
      const char32_t c = code_point_at(pattern, i);
      if (is_escaped_byte(c)) pattern_bytes_[c - escaped_bytes_start] = true;
      if (c >= 0x80) continue;
      pattern_bytes_[static_cast<unsigned char>(lower_ascii(static_cast<char>(c)))] = true;
      pattern_bytes_[static_cast<unsigned char>(upper_ascii(static_cast<char>(c)))] = true;
    }
  }
  for (const FoldVariant& variant : variants) {
    for (const char byte : variant.bytes) pattern_bytes_[static_cast<unsigned char>(byte)] = true;
  }
}

// A colour tag splits a word when what stands on both sides of it (and of the tags
// right after it) may belong to a pattern; a tag between a space and a name does not.
bool ByteScan::may_split_a_pattern(const char* data, std::size_t tag, std::size_t to) const {
  const std::string_view text(data, to);
  if (tag == 0 || !is_color_tag_at(text, tag)) return false;
  std::size_t after = tag;
  while (is_color_tag_at(text, after)) after += color_tag_size;
  return after < to && pattern_bytes_[static_cast<unsigned char>(data[tag - 1])] &&
         pattern_bytes_[static_cast<unsigned char>(data[after])];
}

void ByteScan::restart() {
  std::fill(cursors_.begin(), cursors_.end(), Cursor{});
  std::fill(found_from_.begin(), found_from_.end(), std::string::npos);
}

std::size_t ByteScan::find(std::size_t index, const char* data, std::size_t from, std::size_t to) {
  const Finder& finder = finders_[index];
  if (finder.bytes.size() >= 2) return find_by_two_bytes(finder, data, from, to);
  return find_by_one_byte(index, data, from, to);
}

bool ByteScan::found_at(const Finder& finder, const char* data, std::size_t start,
                        std::size_t to) const {
  const std::size_t size = finder.bytes.size();
  if (start + size > to) return false;
  const bool same = finder.any_case ? equal_any_case(data + start, finder.bytes)
                                    : std::memcmp(data + start, finder.bytes.data(), size) == 0;
  return same && (!finder.color_tag || may_split_a_pattern(data, start, to));
}

// Looks at many starts at once for the finder's two rarest bytes, each where it stands
// from the start: few places hold both, and only those are compared whole. Only for
// speed, where find_by_one_byte would do: it takes 35 % off the time of a count of a
// rare word over a 1 GB archive of day files (22 % over one 1 GB log), 7 % off that
// of a word on 4 % of the lines.
std::size_t ByteScan::find_by_two_bytes(const Finder& finder, const char* data, std::size_t from,
                                        std::size_t to) const {
  std::size_t start = from;
  if (pair_scan_ != nullptr) {
    const Probe first = probe_of(finder.bytes[finder.anchor], finder.any_case);
    const Probe second = probe_of(finder.bytes[finder.second], finder.any_case);
    const BytePair pair{first.byte,      first.case_bit, second.byte,
                        second.case_bit, finder.anchor,  finder.second};
    const std::size_t reach = std::max(finder.anchor, finder.second);
    const std::size_t last = to > reach ? to - reach : 0;  // a block reads from start + reach
    while (true) {
      const PairBlock block = pair_scan_(pair, data, start, last);
      start = block.start;
      if (block.starts == 0) break;
      for (std::uint32_t left = block.starts; left != 0; left &= left - 1) {
        const std::size_t candidate = start + static_cast<std::size_t>(std::countr_zero(left));
        if (found_at(finder, data, candidate, to)) return candidate;
      }
      start += block.width;
    }
  }
  for (; start + finder.bytes.size() <= to; ++start) {
    if (found_at(finder, data, start, to)) return start;
  }
  return to;
}

// Looks for the finder's rarest byte with memchr, in either case where it is a letter.
std::size_t ByteScan::find_by_one_byte(std::size_t index, const char* data, std::size_t from,
                                       std::size_t to) {
  const Finder& finder = finders_[index];
  Cursor& cursor = cursors_[index];
  const std::size_t anchor = finder.anchor;
  const char lower = finder.bytes[anchor];
  const char upper = finder.any_case ? upper_ascii(lower) : lower;
  while (from + finder.bytes.size() <= to) {
    const std::size_t at = from + anchor;
    if (!cursor.known || cursor.lower < at) cursor.lower = memchr_at(data, at, to, lower);
    if (upper != lower && (!cursor.known || cursor.upper < at)) {
      cursor.upper = memchr_at(data, at, to, upper);
    }
    cursor.known = true;
    const std::size_t hit = upper != lower ? std::min(cursor.lower, cursor.upper) : cursor.lower;
    if (hit >= to) return to;
    const std::size_t start = hit - anchor;
    if (found_at(finder, data, start, to)) return start;
    from = start + 1;
  }
  return to;
}

std::size_t ByteScan::next(const char* data, std::size_t from, std::size_t to) {
  std::size_t first = to;
  for (std::size_t i = 0; i < finders_.size(); ++i) {
    if (found_from_[i] == std::string::npos || found_[i] < from) {
      found_[i] = find(i, data, from, to);
      found_from_[i] = from;
    }
    first = std::min(first, found_[i]);
  }
  return first;
}

}  // namespace vorlen
