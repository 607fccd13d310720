#include "cleaning/wide_utf8_check.h"

#include <array>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VORLEN_WIDE_UTF8 1
#endif

namespace vorlen {

#if defined(VORLEN_WIDE_UTF8)
namespace {

// What can be wrong with a pair of bytes, one bit each. Each pair is looked up three
// times, by the first byte's high half, its low half and the second byte's high half;
// a bit set in all three is an error, except two_continuations, which is an error
// exactly where the byte is not the third or fourth of a sequence.
constexpr std::uint8_t too_short = 1 << 0;          // lead or ASCII, then lead or ASCII
constexpr std::uint8_t too_long = 1 << 1;           // ASCII, then continuation
constexpr std::uint8_t overlong_3 = 1 << 2;         // E0, then 80..9F
constexpr std::uint8_t too_large = 1 << 3;          // F4 90.., F5.. and above
constexpr std::uint8_t surrogate = 1 << 4;          // ED, then A0..BF
constexpr std::uint8_t overlong_2 = 1 << 5;         // C0 or C1, then continuation
constexpr std::uint8_t too_large_1000 = 1 << 6;     // F5 and above, then 80..8F
constexpr std::uint8_t overlong_4 = 1 << 6;         // F0, then 80..8F
constexpr std::uint8_t two_continuations = 1 << 7;  // continuation, then continuation
constexpr std::uint8_t carry = too_short | too_long | two_continuations;  // any low half

#define VORLEN_TARGET __attribute__((target("avx2")))
// The steps of the loop below, inlined into it whatever the compiler's estimate.
#define VORLEN_STEP __attribute__((target("avx2"), always_inline)) inline

using Table = std::array<std::uint8_t, 16>;

// A table of 16 bytes in both halves of a register, for _mm256_shuffle_epi8.
VORLEN_TARGET __m256i table_of(const Table& table) {
  return _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(table.data())));
}

constexpr Table first_high = {
    too_long,
    too_long,
    too_long,
    too_long,
    too_long,
    too_long,
    too_long,
    too_long,  // ASCII
    two_continuations,
    two_continuations,
    two_continuations,
    two_continuations,                                    // 8..B
    too_short | overlong_2,                               // C
    too_short,                                            // D
    too_short | overlong_3 | surrogate,                   // E
    too_short | too_large | too_large_1000 | overlong_4,  // F
};
constexpr std::uint8_t large = carry | too_large | too_large_1000;
constexpr Table first_low = {
    carry | overlong_3 | overlong_2 | overlong_4,  // 0
    carry | overlong_2,                            // 1
    carry,
    carry,              // 2, 3
    carry | too_large,  // 4
    large,
    large,
    large,  // 5..7
    large,
    large,
    large,
    large,
    large,              // 8..C
    large | surrogate,  // D
    large,
    large,  // E, F
};
constexpr std::uint8_t continuation = too_long | overlong_2 | two_continuations;
constexpr Table second_high = {
    too_short,
    too_short,
    too_short,
    too_short,
    too_short,
    too_short,
    too_short,
    too_short,
    continuation | overlong_3 | too_large_1000 | overlong_4,  // 8
    continuation | overlong_3 | too_large,                    // 9
    continuation | surrogate | too_large,                     // A
    continuation | surrogate | too_large,                     // B
    too_short,
    too_short,
    too_short,
    too_short,  // C..F
};

struct Tables {
  __m256i first_high;
  __m256i first_low;
  __m256i second_high;
};

// The 32 bytes that end Count bytes before input's end: previous' last Count bytes,
// then input's first 32 - Count.
template <int Count>
VORLEN_STEP __m256i shifted(__m256i input, __m256i previous) {
  const __m256i straddle = _mm256_permute2x128_si256(previous, input, 0x21);
  return _mm256_alignr_epi8(input, straddle, 16 - Count);
}

VORLEN_STEP __m256i high_halves(__m256i bytes) {
  return _mm256_and_si256(_mm256_srli_epi16(bytes, 4), _mm256_set1_epi8(0x0F));
}

// The errors in input, given the 32 bytes before it.
VORLEN_STEP __m256i errors_of(__m256i input, __m256i previous, const Tables& tables) {
  const __m256i before1 = shifted<1>(input, previous);
  const __m256i low_half = _mm256_and_si256(before1, _mm256_set1_epi8(0x0F));
  const __m256i special = _mm256_and_si256(
      _mm256_and_si256(_mm256_shuffle_epi8(tables.first_high, high_halves(before1)),
                       _mm256_shuffle_epi8(tables.first_low, low_half)),
      _mm256_shuffle_epi8(tables.second_high, high_halves(input)));
  // Only E0..FF two bytes before, and F0..FF three bytes before, keep their high bit.
  const __m256i third = _mm256_subs_epu8(shifted<2>(input, previous), _mm256_set1_epi8(0x60));
  const __m256i fourth = _mm256_subs_epu8(shifted<3>(input, previous), _mm256_set1_epi8(0x70));
  const __m256i must_continue =
      _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(char(0x80)));
  return _mm256_xor_si256(must_continue, special);
}

// Non-zero when the last three bytes start a sequence that does not end in them.
VORLEN_STEP __m256i unfinished(__m256i input) {
  const __m256i limits = _mm256_setr_epi8(
      char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF),
      char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF),
      char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF),
      char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF),
      char(0xFF), char(0xEF), char(0xDF), char(0xBF));
  return _mm256_subs_epu8(input, limits);
}

// The bytes that HTML must escape or replace: "&", "<", ">", DEL, C2 (the lead byte of
// the C1 controls) and the control bytes other than LF and tab. Each kind is a bit
// set in the tables of both its high half and its low half, so that a byte is one
// exactly where the two look-ups share a bit.
constexpr std::uint8_t markup_control = 1 << 0;    // 0x, but for LF and tab
constexpr std::uint8_t markup_control_1 = 1 << 1;  // 1x
constexpr std::uint8_t markup_ampersand = 1 << 2;  // 26
constexpr std::uint8_t markup_angle = 1 << 3;      // 3C, 3E
constexpr std::uint8_t markup_delete = 1 << 4;     // 7F
constexpr std::uint8_t markup_c1_lead = 1 << 5;    // C2
constexpr Table markup_high = {markup_control,
                               markup_control_1,
                               markup_ampersand,
                               markup_angle,
                               0,
                               0,
                               0,
                               markup_delete,
                               0,
                               0,
                               0,
                               0,
                               markup_c1_lead};
constexpr Table markup_low = [] {
  Table table{};
  for (std::size_t low = 0; low < 16; ++low) {
    table[low] = markup_control_1;
    if (low != '\n' && low != '\t') table[low] |= markup_control;
  }
  table[0x6] |= markup_ampersand;
  table[0xC] |= markup_angle;
  table[0xE] |= markup_angle;
  table[0xF] |= markup_delete;
  table[0x2] |= markup_c1_lead;
  return table;
}();

struct MarkupTables {
  __m256i high;
  __m256i low;
};

// Non-zero bytes where input holds a byte that HTML must escape or replace.
VORLEN_STEP __m256i markup_bytes(__m256i input, const MarkupTables& tables) {
  const __m256i low_half = _mm256_and_si256(input, _mm256_set1_epi8(0x0F));
  return _mm256_and_si256(_mm256_shuffle_epi8(tables.high, high_halves(input)),
                          _mm256_shuffle_epi8(tables.low, low_half));
}

template <bool FindMarkup>
VORLEN_TARGET WideUtf8Check check_avx2(const unsigned char* bytes, std::size_t size) {
  const Tables tables{table_of(first_high), table_of(first_low), table_of(second_high)};
  const MarkupTables markup_tables{table_of(markup_high), table_of(markup_low)};
  __m256i errors = _mm256_setzero_si256();
  __m256i markup = _mm256_setzero_si256();
  __m256i previous = _mm256_setzero_si256();
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + i));
    if constexpr (FindMarkup) {
      markup = _mm256_or_si256(markup, markup_bytes(input, markup_tables));
    }
    if (_mm256_movemask_epi8(input) == 0) {
      errors = _mm256_or_si256(errors, unfinished(previous));  // ASCII: nothing to continue
    } else {
      errors = _mm256_or_si256(errors, errors_of(input, previous, tables));
    }
    previous = input;
  }
  // The last character the blocks reach may go on after them: the check goes on from
  // its start, back over at most three continuation bytes to its lead byte.
  std::size_t boundary = i;
  while (boundary > 0 && i - boundary < 3 && (bytes[boundary - 1] & 0xC0) == 0x80) --boundary;
  if (boundary > 0 && bytes[boundary - 1] >= 0xC0) --boundary;
  return {_mm256_testz_si256(errors, errors) != 0, boundary,
          FindMarkup && _mm256_testz_si256(markup, markup) != 0};
}

#undef VORLEN_TARGET
#undef VORLEN_STEP

}  // namespace

std::optional<WideUtf8Check> check_utf8_wide(const unsigned char* bytes, std::size_t size,
                                             bool find_markup) {
  if (!__builtin_cpu_supports("avx2")) return std::nullopt;
  return find_markup ? check_avx2<true>(bytes, size) : check_avx2<false>(bytes, size);
}

#else

std::optional<WideUtf8Check> check_utf8_wide(const unsigned char* /*bytes*/, std::size_t /*size*/,
                                             bool /*find_markup*/) {
  return std::nullopt;
}

#endif

}  // namespace vorlen
