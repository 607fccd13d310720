/*
 * Converts raw log bytes to a working form and back, and steps through text by characters.
 * append_working_form() keeps valid UTF-8 and turns each other byte into a three-byte escape, a
 * lone surrogate; append_raw_bytes() undoes this. Runs of ASCII are passed over in bulk. The
 * functions that step or decode go by lead bytes without validating, so they expect text that is
 * valid UTF-8 or in the working form.
 */
#include "cleaning/log_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace vorlen {
namespace {

bool is_continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Offset of the first byte that is not ASCII, eight bytes at a time; in the word
// that holds one, its place is read off the word's high bits.
std::size_t ascii_prefix_size(const unsigned char* p, std::size_t size) {
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    // memcpy allows a word to be read from an unaligned address.
    std::memcpy(&word, p + i, 8);
    if (const std::uint64_t high = word & 0x8080808080808080ULL; high != 0) {
      if constexpr (std::endian::native == std::endian::little) {
        // The lowest set bit belongs to the first such byte: if that is byte 3, its high bit is
        // bit 31, and 31 / 8 gives 3.
        return i + static_cast<std::size_t>(std::countr_zero(high)) / 8;
      }
      // In other byte orders the loop below finds the place within this word.
      break;
    }
  }
  while (i < size && p[i] < 0x80) ++i;
  return i;
}

constexpr unsigned char escape_lead = 0xED;

// U+DC80 to U+DCFF are written ED B2 80 to ED B3 BF. Valid UTF-8 has only 80 to 9F after ED, so an
// escape cannot be mistaken for a character of the log.
bool is_escape_at(const unsigned char* p, std::size_t available) {
  return available >= 3 && p[0] == escape_lead && (p[1] == 0xB2 || p[1] == 0xB3);
}

}  // namespace

bool is_ascii(std::string_view bytes) {
  return ascii_prefix_size(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) ==
         bytes.size();
}

bool is_valid_utf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    i += ascii_prefix_size(p + i, size - i);
    if (i == size) break;
    // Two-byte characters (accented Latin letters) are the common case.
    if (p[i] >= 0xC2 && p[i] <= 0xDF && i + 1 < size && is_continuation(p[i + 1])) {
      i += 2;
      continue;
    }
    // Everything else gets the full check, including C0 and C1, which could only start overlong
    // forms.
    const std::size_t length = valid_sequence_size(p + i, size - i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

void append_working_form(std::string_view bytes, std::string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t ascii = ascii_prefix_size(p + i, bytes.size() - i);
    out.append(bytes.data() + i, ascii);
    i += ascii;
    if (i == bytes.size()) break;
    const std::size_t size = valid_sequence_size(p + i, bytes.size() - i);
    if (size != 0) {
      out.append(bytes.data() + i, size);
      i += size;
    } else {
      // The byte is at least 0x80 here, as ASCII was passed over above. 0xE9 becomes U+DCE9,
      // written ED B3 A9.
      append_code_point(0xDC00 + p[i], out);
      ++i;
    }
  }
}

void append_raw_bytes(std::string_view text, std::string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    // Every escape starts with ED, so all text before the next one is copied unchanged.
    const void* found = std::memchr(p + i, escape_lead, text.size() - i);
    const std::size_t next =
        found ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - p)
              : text.size();
    out.append(text.data() + i, next - i);
    i = next;
    if (i == text.size()) break;
    if (is_escape_at(p + i, text.size() - i)) {
      // The low bit of the second byte is bit 6 of the raw byte, the third byte gives the lower
      // six: ED B3 A9 yields 0x80 | 0x40 | 0x29 = 0xE9.
      out.push_back(static_cast<char>(0x80 | ((p[i + 1] & 1) << 6) | (p[i + 2] & 0x3F)));
      i += 3;
    } else {
      // An ordinary character that starts with ED, such as a Hangul syllable, is copied whole; the
      // minimum keeps a cut-off one inside the text.
      const std::size_t size = std::min(char_size(p[i]), text.size() - i);
      out.append(text.data() + i, size);
      i += size;
    }
  }
}

bool has_escaped_bytes(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size(); i += char_size(p[i])) {
    if (is_escape_at(p + i, text.size() - i)) return true;
  }
  return false;
}

// Stops at the end of the text when fewer than n characters are left, and returns text.size() for
// a start beyond it. In "aéb", two characters from 0 lead to offset 3: one byte for "a", two for
// "é".
std::size_t advance_chars(std::string_view text, std::size_t from, std::size_t n) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t pos = from;
  while (n > 0 && pos < text.size()) {
    // A run of ASCII moves a character a byte; n bytes hold at most n characters.
    const std::size_t ascii = ascii_prefix_size(p + pos, std::min(n, text.size() - pos));
    pos += ascii;
    n -= ascii;
    if (n == 0 || pos >= text.size()) break;
    pos += char_size(p[pos]);
    --n;
  }
  return pos < text.size() ? pos : text.size();
}

// pos must be greater than 0, since it is decremented before any test. From offset 3 in "aé" it
// passes the continuation byte at 2 and returns 1.
std::size_t previous_char(std::string_view text, std::size_t pos) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  do {
    --pos;
  } while (pos > 0 && is_continuation(p[pos]));
  return pos;
}

// There is no bounds check: a whole character must start at pos. An escape decodes to its
// surrogate, such as U+DCE9.
char32_t code_point_at(std::string_view text, std::size_t pos) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
  switch (char_size(p[0])) {
    case 1:
      return p[0];
    case 2:
      return ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    case 3:
      return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    default:
      return ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) |
             (p[3] & 0x3Fu);
  }
}

// Surrogates are encoded like other three-byte values, not rejected; append_working_form() depends
// on that for its escapes.
void append_code_point(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace vorlen
