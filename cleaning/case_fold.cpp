#include "cleaning/case_fold.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <stdexcept>
#include <vector>

#include "cleaning/log_text.h"

namespace vorlen {

std::string fold_case(std::string_view text) {
  if (text.empty()) return {};  // ICU takes no null buffer
  // To UTF-16 code units; an escaped byte is a lone surrogate, which folding keeps.
  std::vector<UChar> units;
  units.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size(); pos = advance_chars(text, pos, 1)) {
    const auto c = static_cast<UChar32>(code_point_at(text, pos));
    if (U_IS_BMP(c)) {
      units.push_back(static_cast<UChar>(c));
    } else {
      units.push_back(U16_LEAD(c));
      units.push_back(U16_TRAIL(c));
    }
  }
  // Full folding makes a text at most three times as long.
  std::vector<UChar> folded(units.size() * 3 + 1);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), units.data(),
                    static_cast<int32_t>(units.size()), U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("case folding: ") + u_errorName(status));
  }
  std::string result;
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U16_NEXT(folded.data(), i, length, c);
    append_code_point(static_cast<char32_t>(c), result);
  }
  return result;
}

}  // namespace vorlen
