#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorlen {

// Length of the valid UTF-8 sequence at p (1 for ASCII), or 0 when the byte there
// does not start one: no overlong form, no surrogate, nothing above U+10FFFF.
// Inline: validation asks it for every character that is not ASCII.
inline std::size_t valid_sequence_size(const unsigned char* p, std::size_t available) {
  const unsigned char lead = p[0];
  if (lead < 0x80) return 1;
  std::size_t size = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (available < size || p[1] < low || p[1] > high) return 0;
  for (std::size_t i = 2; i < size; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
  }
  return size;
}

// Log text in its working form.
//
// Logs are UTF-8, but a log may hold bytes that are not: they must come out of the
// program exactly as they went in. In the working form every valid UTF-8 sequence
// stands as itself, and every byte that is not part of one stands as the code point
// U+DC00 + byte (a lone surrogate, which valid UTF-8 never holds), written as three
// bytes ED B2..B3 xx. A valid line is thus its own working form, every character of
// the working form is one well-formed sequence, and cutting between characters never
// lets two escaped bytes merge into a new character.
//
// Positions in the working form are byte offsets that always fall on a character
// boundary; the functions below move by characters (code points).

// True when the bytes are strictly valid UTF-8: no overlong form, no encoded
// surrogate, nothing above U+10FFFF, no truncated sequence.
bool is_valid_utf8(std::string_view bytes);

// True when every byte is ASCII (below 0x80).
bool is_ascii(std::string_view bytes);

// Appends the working form of raw bytes to out.
void append_working_form(std::string_view bytes, std::string& out);

// Appends the raw bytes of a working-form text to out: the inverse of the above.
void append_raw_bytes(std::string_view text, std::string& out);

// True when a working-form text holds an escaped byte.
bool has_escaped_bytes(std::string_view text);

// Byte length of the character whose first byte is lead (working form).
inline std::size_t char_size(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// The offset n characters after from, or text.size() when the text ends first.
std::size_t advance_chars(std::string_view text, std::size_t from, std::size_t n);

// The offset of the character that ends at pos (pos > 0).
std::size_t previous_char(std::string_view text, std::size_t pos);

// The code point that starts at pos (pos < text.size()).
char32_t code_point_at(std::string_view text, std::size_t pos);

// Appends the working-form encoding of a code point (surrogates included).
void append_code_point(char32_t code_point, std::string& out);

}  // namespace vorlen
