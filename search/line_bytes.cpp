/*
 * Finds where lines begin and end in raw bytes, and counts line ends. line_at() looks forward from
 * a line's start; line_around() first steps back to that start, then hands over to it.
 * complete_lines_end() tells how much of a block can be searched now, so that no line, and no CR
 * LF pair, is cut between two reads.
 */
#include "search/line_bytes.h"

#include <cstring>

#include "cleaning/color_tag.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorlen {
namespace {

// The early return keeps to - from, which is unsigned, from wrapping round.
const char* find_byte(const char* data, std::size_t from, std::size_t to, char byte) {
  if (from >= to) return nullptr;
  return static_cast<const char*>(std::memchr(data + from, byte, to - from));
}

std::uint64_t count_byte(const char* data, std::size_t size, char byte) {
  std::uint64_t count = 0;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Each lane counts its matches (a match is -1, subtracted) for at most 255 blocks.
  const __m128i wanted = _mm_set1_epi8(byte);
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= size) {
    __m128i lanes = zero;
    // A lane is one byte, so a 256th match would wrap it to 0; the inner loop therefore stops
    // after 255 blocks, 4080 bytes.
    for (int blocks = 0; blocks < 255 && i + 16 <= size; ++blocks, i += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, wanted));
    }
    // Adds up the eight lanes of each half. A half reaches 8 * 255 = 2040 at most, so reading 16
    // bits of the upper one is enough.
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    count += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::uint64_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; i < size; ++i) count += data[i] == byte ? 1 : 0;
  return count;
}

}  // namespace

LineBounds line_at(const char* data, std::size_t begin, std::size_t limit) {
  const char* line_feed = find_byte(data, begin, limit, '\n');
  const std::size_t feed = line_feed ? static_cast<std::size_t>(line_feed - data) : limit;
  // A CR before the LF ends the line first. "ab\r\ncd" gives end 2, next 4; "ab\rcd\n" gives end
  // 2, next 3. Without the test of line_feed, a CR just before limit would put next past limit.
  if (const char* carriage_return = find_byte(data, begin, feed, '\r')) {
    const auto at = static_cast<std::size_t>(carriage_return - data);
    return {begin, at, at + 1 == feed && line_feed ? feed + 1 : at + 1};
  }
  return {begin, feed, line_feed ? feed + 1 : limit};
}

LineBounds line_around(const char* data, std::size_t floor, std::size_t pos, std::size_t limit) {
  std::size_t begin = pos;
  while (begin > floor && data[begin - 1] != '\n' && data[begin - 1] != '\r') --begin;
  return line_at(data, begin, limit);
}

std::size_t previous_line_start(const char* data, std::size_t floor, std::size_t begin) {
  std::size_t start = begin - 1;  // the line end of the line before
  // Steps over both bytes of a CR LF, or the loop below would stop at the CR. In "a\r\nb\r\nc"
  // with begin 6, start goes 5, 4, then 3, where "b" is.
  if (start > floor && data[start] == '\n' && data[start - 1] == '\r') --start;
  while (start > floor && data[start - 1] != '\n' && data[start - 1] != '\r') --start;
  return start;
}

std::size_t complete_lines_end(const char* data, std::size_t size, bool file_ends) {
  if (file_ends) return size;
  std::size_t end = size;
  // For "ab\ncd\r" the result is 3: "cd" waits with its CR.
  if (end > 0 && data[end - 1] == '\r') --end;  // its LF may come with the next read
  while (end > 0 && data[end - 1] != '\n' && data[end - 1] != '\r') --end;
  return end;
}

std::uint64_t count_line_ends(const char* data, std::size_t from, std::size_t to) {
  if (from >= to) return 0;
  std::uint64_t count = count_byte(data + from, to - from, '\n');
  for (const char* cr = find_byte(data, from, to, '\r'); cr;
       cr = find_byte(data, static_cast<std::size_t>(cr - data) + 1, to, '\r')) {
    const auto at = static_cast<std::size_t>(cr - data);
    // The LF of a CR LF is already counted, so "a\r\nb\rc\n" gives two LFs and one lone CR: 3.
    if (at + 1 >= to || data[at + 1] != '\n') ++count;  // a CR alone
  }
  return count;
}

void append_without_color_tags(std::string_view line, std::string& out) {
  split_color_tags(
      line, [&](std::string_view part) { out.append(part); }, [](const CssColor&) {});
}

}  // namespace vorlen
