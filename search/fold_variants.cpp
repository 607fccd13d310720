#include "search/fold_variants.h"

#include <algorithm>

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

std::vector<FoldVariant> characters_folding_into(const std::u32string& code_points) {
  std::vector<FoldVariant> found;
  std::u32string folded;
  for (char32_t c = 0x80; c <= last_code_point; ++c) {
    if (is_surrogate(c)) continue;
    const unicode_tables::CaseMapping& fold = unicode_tables::char_record(c).fold;
    const bool folds_to_itself = fold.length == 1 && fold.value == 0;
    if (folds_to_itself && code_points.find(c) == std::u32string::npos) continue;
    folded.clear();
    unicode_tables::append_mapped(c, fold, folded);
    if (!holds_any(folded, code_points)) continue;
    FoldVariant variant{{}, folded};
    append_code_point(c, variant.bytes);
    found.push_back(std::move(variant));
  }
  return found;
}

}  // namespace vorlen
