#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_sink.h"

namespace vorlen {

// Finds patterns in a message whatever the case, by full Unicode case folding (the
// rules of fold_case, as --contains uses them), and tells where they stand in the
// message's own bytes. Keeps its working buffers from one line to the next.
class TextMatcher {
 public:
  // Patterns as typed (raw bytes); an empty one matches every text.
  TextMatcher(const std::vector<std::string>& patterns, bool whole_words);

  bool matches_everything() const { return matches_everything_; }
  // The non-empty patterns, folded, in the working form.
  const std::vector<std::string>& folded_patterns() const { return folded_; }

  // Whether every pattern is ASCII that a match finds as it stands in raw bytes, in
  // either case: then sure_match_at tells a match without folding the text.
  bool matches_raw_ascii() const { return matches_raw_ascii_; }
  // Whether a pattern stands at text[at], in either case (matches_raw_ascii()).
  bool sure_match_at(std::string_view text, std::size_t at) const;

  // Whether the text (raw bytes, without colour tags) holds a pattern; spans gets
  // where every occurrence stands in text, in order, overlaps merged.
  bool find(std::string_view text, std::vector<TextSpan>& spans);

 private:
  void fold_text(std::string_view text);
  // Folds the character outside ASCII (or the byte that is not UTF-8) at text[at];
  // returns its size in text.
  std::size_t fold_other_character(std::string_view text, std::size_t at);
  bool is_whole_word(std::size_t begin, std::size_t end) const;
  TextSpan source_span(std::string_view text, std::size_t begin, std::size_t end) const;

  std::vector<std::string> folded_;
  bool whole_words_;
  bool matches_everything_ = false;
  bool matches_raw_ascii_ = false;
  std::string folded_text_;
  std::vector<std::uint32_t> origin_;  // for each byte of folded_text_, its character in text
  std::u32string mapped_;
};

}  // namespace vorlen
