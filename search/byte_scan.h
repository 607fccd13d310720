#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "search/fold_variants.h"

namespace vorlen {

struct BytePair;
struct PairBlock;
// Finds the next block of starts where two bytes stand at a distance from each other,
// many starts at a time (byte_scan.cpp).
using PairScan = PairBlock (*)(const BytePair& pair, const char* data, std::size_t start,
                               std::size_t last);

// Where a pattern may stand in raw log bytes, found without decoding or folding them:
// most lines hold none of the patterns, and only the few that may are looked at
// closely. Never misses a line whose case folding holds a pattern; may find more.
//
// A pattern is sought by its longest stretch of ASCII, in either case (one memchr
// stream per case of its rarest byte), and by every character outside ASCII that
// folds into that stretch ("ſ" for "s", "K" for "k"). A pattern with little ASCII is
// sought by the case variants of its first other character instead. Lines with a
// colour tag are found too, since a tag may split a word in two.
class ByteScan {
 public:
  // Patterns in their folded working form, none empty.
  explicit ByteScan(const std::vector<std::string>& folded_patterns);

  // The buffer's bytes changed: what was found in it no longer holds.
  void restart();

  // The first position in [from, to) where something may begin, or to. Calls must
  // come with a growing from and the same to until restart().
  std::size_t next(const char* data, std::size_t from, std::size_t to);

 private:
  // One thing to look for: ASCII in either case, or exact bytes.
  struct Finder {
    std::string bytes;  // lower case when any_case
    bool any_case = false;
    std::size_t anchor = 0;  // the index of the rarest byte, sought with memchr
    std::size_t second = 0;  // the index of the next rarest, sought with it 16 bytes at a time
    bool color_tag = false;  // a colour tag, found only where it may split a pattern
  };
  struct Cursor {
    std::size_t lower = 0;  // the next anchor byte of each case at or after it, or to
    std::size_t upper = 0;
    bool known = false;
  };

  void add_pattern(const std::string& folded, const std::vector<FoldVariant>& variants);
  void mark_pattern_bytes(const std::vector<std::string>& folded_patterns,
                          const std::vector<FoldVariant>& variants);
  bool may_split_a_pattern(const char* data, std::size_t tag, std::size_t to) const;
  std::size_t find(std::size_t index, const char* data, std::size_t from, std::size_t to);
  std::size_t find_by_one_byte(std::size_t index, const char* data, std::size_t from,
                               std::size_t to);
  std::size_t find_by_two_bytes(const Finder& finder, const char* data, std::size_t from,
                                std::size_t to) const;
  bool found_at(const Finder& finder, const char* data, std::size_t start, std::size_t to) const;

  PairScan pair_scan_;
  std::vector<Finder> finders_;
  std::array<bool, 256> pattern_bytes_{};  // the bytes a text that matches may hold
  std::vector<Cursor> cursors_;
  std::vector<std::size_t> found_;  // the last find of each finder
  std::vector<std::size_t> found_from_;
};

}  // namespace vorlen
