#pragma once

#include <cstddef>
#include <optional>

namespace vorlen {

// What a wide check found: whether the bytes before checked hold an error, and where
// to go on byte by byte. checked starts a character and lies at most 35 bytes before
// the end: the characters from there on, the last perhaps unfinished, are not checked.
struct WideUtf8Check {
  bool valid = true;
  std::size_t checked = 0;
  // Asked for: whether no byte before checked is one that HTML must escape or replace
  // (see is_markup_byte in log_text.h).
  bool markup_free = false;
};

// Checks UTF-8 strictly (as is_valid_utf8 defines it) 32 bytes at a time on a processor
// with AVX2: every byte against the one, two and three before it, by table look-ups
// of their high and low halves, in one pass without branches; with find_markup, it
// looks for the bytes HTML must escape in the same pass. Nothing when the processor
// has no AVX2.
std::optional<WideUtf8Check> check_utf8_wide(const unsigned char* bytes, std::size_t size,
                                             bool find_markup = false);

}  // namespace vorlen
