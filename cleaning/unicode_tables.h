#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vorlen::unicode_tables {

// The Unicode Character Database as the program needs it, generated at build time by
// cleaning/gen_unicode_tables.py into unicode_data.inc (in the build tree), which
// cleaning/unicode_tables.cpp alone includes. It holds one CharRecord for every
// distinct set of properties and a two-stage table from a code point to its record:
// record_indexes[block_starts[c >> block_shift] + (c & block mask)]. Code points
// from table_limit on have record 0: no property, every mapping to itself.

enum CharFlag : std::uint8_t {
  white_space = 1,     // what ICU's u_isspace counts: Zs, Zl, Zp and the separating controls
  control = 2,         // general category Cc
  cased = 4,           // Cased
  case_ignorable = 8,  // Case_Ignorable
};

// A full case mapping: one code point, given as its difference from the mapped one,
// or `length` code points from long_mappings[value] on.
struct CaseMapping {
  std::uint8_t length;
  std::int32_t value;
};

struct CharRecord {
  std::uint8_t flags;
  std::int8_t digit;  // the decimal digit value (general category Nd), or -1
  CaseMapping lower;
  CaseMapping title;
  CaseMapping fold;
};

// The version of the Unicode Character Database the tables come from, such as "15.0.0".
const char* version();

// The record of a code point (any value, also above U+10FFFF).
const CharRecord& char_record(char32_t code_point);

// Appends what a mapping of code_point's record gives.
void append_mapped(char32_t code_point, const CaseMapping& mapping, std::u32string& out);

// Every code point whose full case folding is not itself, in increasing order.
std::span<const char32_t> changed_by_folding();

// The one context-dependent lower-case mapping that applies in every language: a
// capital sigma that ends a word. final_sigma() is the capital, final_sigma_lower()
// what it becomes there.
char32_t final_sigma();
char32_t final_sigma_lower();

}  // namespace vorlen::unicode_tables
