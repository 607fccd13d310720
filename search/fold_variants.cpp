/*
 * Collects the characters whose case folding holds one of the asked code points, each with its
 * UTF-8 bytes and its folding. Candidates are the folding table's characters plus the asked ones;
 * they are put in order, then folded and tested one by one with holds_any().
 */
#include "search/fold_variants.h"

#include <algorithm>
#include <span>

#include "cleaning/log_text.h"
#include "cleaning/unicode_tables.h"

namespace vorlen {
namespace {

constexpr char32_t last_code_point = 0x10FFFF;

bool is_surrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

bool holds_any(const std::u32string& text, const std::u32string& code_points) {
  return std::any_of(text.begin(), text.end(),
                     [&](char32_t c) { return code_points.find(c) != std::u32string::npos; });
}

// Only the characters that folding changes, and those asked for, can fold into what
// is asked for: looked at in increasing order.
std::vector<FoldVariant> characters_folding_into(const std::u32string& code_points) {
  const std::span<const char32_t> changed = unicode_tables::changed_by_folding();
  std::vector<char32_t> candidates(changed.begin(), changed.end());
  for (const char32_t c : code_points) {
    // A character that folding leaves alone is missing from the table, so it joins here;
    // surrogates and values past the last code point have no UTF-8 form.
    if (c >= 0x80 && c <= last_code_point && !is_surrogate(c)) candidates.push_back(c);
  }
  std::sort(candidates.begin(), candidates.end());
  // A code point both asked for and in the table stands here twice, and unique() drops neighbours
  // only, hence the sort before it.
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  std::vector<FoldVariant> found;
  std::u32string folded;
  for (const char32_t c : candidates) {
    if (c < 0x80) continue;
    folded.clear();
    unicode_tables::append_mapped(c, unicode_tables::char_record(c).fold, folded);
    if (!holds_any(folded, code_points)) continue;
    FoldVariant variant{{}, folded};
    append_code_point(c, variant.bytes);
    found.push_back(std::move(variant));
  }
  return found;
}

}  // namespace vorlen
