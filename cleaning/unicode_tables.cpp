/*
 * Finds a code point's record in the generated tables and applies the case mappings stored there.
 */
#include "cleaning/unicode_tables.h"

#include <cstddef>

#include "cleaning/unicode_data.inc"

namespace vorlen::unicode_tables {

const char* version() {
  return ucd_version;
}

const CharRecord& char_record(char32_t code_point) {
  if (code_point >= table_limit) return records[0];
  constexpr char32_t block_mask = (char32_t{1} << block_shift) - 1;
  // The high bits choose the block, the low bits the place in it: were block_shift 8, U+0141 would
  // be entry 0x41 of block 1.
  const std::size_t block = block_starts[code_point >> block_shift];
  return records[record_indexes[block + (code_point & block_mask)]];
}

void append_mapped(char32_t code_point, const CaseMapping& mapping, std::u32string& out) {
  if (mapping.length == 1) {
    // The difference is signed: "A" (65) with value 32 gives "a" (97), and the way back needs -32.
    out.push_back(static_cast<char32_t>(static_cast<std::int32_t>(code_point) + mapping.value));
  } else {
    out.append(long_mappings + mapping.value, mapping.length);
  }
}

std::span<const char32_t> changed_by_folding() {
  return changed_by_fold;
}

char32_t final_sigma() {
  return final_sigma_capital;
}

char32_t final_sigma_lower() {
  return final_sigma_small;
}

}  // namespace vorlen::unicode_tables
