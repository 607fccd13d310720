/*
 * Folds patterns and text to one case and searches the folded bytes. The constructor folds the
 * patterns once; find folds each text into folded_text_, while origin_ keeps, for each folded
 * byte, the offset of the character it came from, so that source_span can turn a match back into
 * bytes of the text. The two buffers must grow together and are overwritten by each call of find,
 * so calls on one matcher must not overlap. sure_match_at leaves them alone and compares raw
 * bytes.
 */
#include "search/text_matcher.h"

#include <algorithm>

#include "cleaning/log_text.h"
#include "cleaning/unicode_case.h"
#include "cleaning/unicode_props.h"
#include "cleaning/unicode_tables.h"

namespace vorlen {
namespace {

// "_" is left out, so "bob" is not a whole word in "bob_1".
constexpr std::string_view ascii_punctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^`{|}~";

// Letters, digits, "_" and every other character that is not white space, a control
// or ASCII punctuation.
bool is_word_character(char32_t c) {
  if (c < 0x80 && ascii_punctuation.find(static_cast<char>(c)) != std::string_view::npos) {
    return false;
  }
  return !is_white_space(c) && !is_control(c);
}

// ASCII that folds as its bytes stand, lower case for upper, with no "@" that could
// begin a colour tag in a line.
bool is_raw_ascii(std::string_view folded) {
  return std::all_of(folded.begin(), folded.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '@'; });
}

bool equal_any_case(std::string_view text, std::size_t at, std::string_view lower) {
  // The first test keeps the subtraction from wrapping when at lies past the end.
  if (at > text.size() || text.size() - at < lower.size()) return false;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const char c = text[at + i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) != lower[i]) return false;
  }
  return true;
}

std::size_t raw_char_size(std::string_view text, std::size_t at) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + at;
  const std::size_t size = valid_sequence_size(p, text.size() - at);
  return size == 0 ? 1 : size;
}

}  // namespace

TextMatcher::TextMatcher(const std::vector<std::string>& patterns, bool whole_words)
    : whole_words_(whole_words) {
  for (const std::string& pattern : patterns) {
    if (pattern.empty()) {
      // Not put in folded_: an empty match would make source_span read origin_ one place before
      // it.
      matches_everything_ = true;
      continue;
    }
    std::string working;
    append_working_form(pattern, working);
    folded_.push_back(fold_case(working));
  }
  // sure_match_at does not look at the neighbours of a match, which rules out whole words; all_of
  // is true of an empty list, hence the test for one.
  matches_raw_ascii_ = !whole_words && !matches_everything_ && !folded_.empty() &&
                       std::all_of(folded_.begin(), folded_.end(), is_raw_ascii);
}

// Only true is final: the Kelvin sign folds to "k", so find can match where this finds nothing.
bool TextMatcher::sure_match_at(std::string_view text, std::size_t at) const {
  return std::any_of(folded_.begin(), folded_.end(),
                     [&](const std::string& pattern) { return equal_any_case(text, at, pattern); });
}

void TextMatcher::fold_text(std::string_view text) {
  folded_text_.clear();
  origin_.clear();
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      i += fold_other_character(text, i);
      continue;
    }
    folded_text_.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
    origin_.push_back(static_cast<std::uint32_t>(i++));
  }
}

std::size_t TextMatcher::fold_other_character(std::string_view text, std::size_t at) {
  const std::size_t before = folded_text_.size();
  std::size_t size = valid_sequence_size(reinterpret_cast<const unsigned char*>(text.data()) + at,
                                         text.size() - at);
  if (size == 0) {
    // One byte on, so that the loop in fold_text cannot stall; 0xFF becomes 0xDCFF.
    size = 1;
    // An escaped byte has no case.
    append_code_point(0xDC00 + static_cast<unsigned char>(text[at]), folded_text_);
  } else {
    const char32_t c = code_point_at(text, at);
    mapped_.clear();
    unicode_tables::append_mapped(c, unicode_tables::char_record(c).fold, mapped_);
    for (const char32_t m : mapped_) append_code_point(m, folded_text_);
  }
  // Folding can lengthen a character: "aß" becomes "ass" with origins 0, 1, 1.
  origin_.insert(origin_.end(), folded_text_.size() - before, static_cast<std::uint32_t>(at));
  return size;
}

// The ends of the text count as word boundaries. Needs begin < end.
bool TextMatcher::is_whole_word(std::size_t begin, std::size_t end) const {
  if (begin > 0) {
    if (origin_[begin - 1] == origin_[begin]) return false;  // inside one character's folding
    if (is_word_character(code_point_at(folded_text_, previous_char(folded_text_, begin)))) {
      return false;
    }
  }
  if (end < folded_text_.size()) {
    if (origin_[end - 1] == origin_[end]) return false;
    if (is_word_character(code_point_at(folded_text_, end))) return false;
  }
  return true;
}

// Widens a match to whole characters: in "aß", "s" matches at folded byte 1 and gives {1, 3}, both
// bytes of "ß".
TextSpan TextMatcher::source_span(std::string_view text, std::size_t begin, std::size_t end) const {
  const std::size_t last = origin_[end - 1];
  return {origin_[begin], last + raw_char_size(text, last)};
}

bool TextMatcher::find(std::string_view text, std::vector<TextSpan>& spans) {
  spans.clear();
  fold_text(text);
  for (const std::string& pattern : folded_) {
    // Going on from at + 1 finds overlaps too: "aa" in "aaa" gives {0, 2} and {1, 3}, merged below
    // to {0, 3}.
    for (std::size_t at = folded_text_.find(pattern); at != std::string::npos;
         at = folded_text_.find(pattern, at + 1)) {
      const std::size_t end = at + pattern.size();
      if (whole_words_ && !is_whole_word(at, end)) continue;
      spans.push_back(source_span(text, at, end));
    }
  }
  // Each pattern adds its own run of spans; merging with only the last kept span needs them
  // ordered by begin.
  std::sort(spans.begin(), spans.end(),
            [](const TextSpan& a, const TextSpan& b) { return a.begin < b.begin; });
  std::size_t kept = 0;
  for (const TextSpan& span : spans) {
    // Spans that only touch are joined too: {0, 2} and {2, 4} become {0, 4}.
    if (kept > 0 && span.begin <= spans[kept - 1].end) {
      spans[kept - 1].end = std::max(spans[kept - 1].end, span.end);
    } else {
      spans[kept++] = span;
    }
  }
  spans.resize(kept);
  return matches_everything_ || !spans.empty();
}

}  // namespace vorlen
