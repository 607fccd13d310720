// A complete HTML page in UTF-8: the input's name as title, a small style block,
// one paragraph per line, the game's colours as <span style="color:#RRGGBB">. The
// game's colours are made for its dark chat window: each is written as the colour of
// the same hue that the page's background lets read (color_contrast.h).
// Every text is escaped: "&", "<" and ">" (quotes matter only inside attributes);
// bytes that are not UTF-8, and control characters, which a page may not hold, are
// written as U+FFFD, one for each byte. Lines end in LF alone on every platform.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cleaning/color_contrast.h"
#include "cleaning/format_writers.h"
#include "cleaning/log_text.h"
#include "cleaning/speaker_palette.h"

namespace vorlen {
namespace {

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";  // U+FFFD

constexpr std::string_view light_style = "body{margin:1em;background:#ffffff;color:#1c1c1c}";
constexpr std::string_view dark_style = "body{margin:1em;background:#16161a;color:#e4e4e4}";
constexpr std::string_view common_style =
    "p{margin:0;font-family:\"DejaVu Sans Mono\",Consolas,monospace;font-size:14px;"
    "line-height:1.4;white-space:pre-wrap;overflow-wrap:anywhere}";

// The page's background is these styles' (page_background).
// What each ASCII byte is written as, or nothing when it stands for itself.
constexpr std::array<std::string_view, 128> ascii_replacements = [] {
  std::array<std::string_view, 128> table{};
  for (std::size_t c = 0; c < 0x20; ++c) table[c] = replacement_character;
  table['\t'] = {};
  table[0x7F] = replacement_character;
  table['&'] = "&amp;";
  table['<'] = "&lt;";
  table['>'] = "&gt;";
  return table;
}();

constexpr std::array<bool, 256> needs_look = [] {
  std::array<bool, 256> table{};
  for (std::size_t c = 0; c < 256; ++c) {
    table[c] = c >= 0x80 || !ascii_replacements[c].empty();
  }
  return table;
}();

constexpr std::uint64_t byte_ones = 0x0101010101010101ULL;
constexpr std::uint64_t byte_highs = 0x8080808080808080ULL;

bool has_zero_byte(std::uint64_t word) {
  return ((word - byte_ones) & ~word & byte_highs) != 0;
}

bool has_byte(std::uint64_t word, unsigned char value) {
  return has_zero_byte(word ^ (byte_ones * value));
}

// In valid UTF-8, only the ASCII that is replaced and C2, the lead byte of the C1
// controls, need a look.
constexpr unsigned char c1_lead = 0xC2;
constexpr std::array<bool, 256> needs_look_in_valid = [] {
  std::array<bool, 256> table{};
  for (std::size_t c = 0; c < 128; ++c) table[c] = !ascii_replacements[c].empty();
  table[c1_lead] = true;
  return table;
}();

// What a scan for the next byte that needs a look looks for: the text's UTF-8 is
// known valid (then bytes above 7F other than C2 need none), and the "@" that may
// start a colour tag needs one too.
struct LookFor {
  bool known_valid = false;
  bool at_sign = false;
};

// False only when none of eight bytes needs a look: a quick pass over plain text.
bool may_need_look(std::uint64_t word, LookFor look) {
  const bool non_ascii = look.known_valid ? has_byte(word, c1_lead) : (word & byte_highs) != 0;
  const bool control = ((word - byte_ones * 0x20) & ~word & byte_highs) != 0;  // below 20
  return non_ascii || control || has_byte(word, '&') || has_byte(word, '<') ||
         has_byte(word, '>') || has_byte(word, 0x7F) || (look.at_sign && has_byte(word, '@'));
}

#if defined(__SSE2__)
// The same for sixteen bytes at once: a bit for each byte that may need a look. The
// bytes compared with are set up once for a whole text.
class WideLook {
 public:
  explicit WideLook(LookFor look)
      : known_valid_(look.known_valid),
        ampersand_(_mm_set1_epi8('&')),
        angle_(_mm_set1_epi8('>')),  // "<" and ">" both, once bit 1 is set
        bit_1_(_mm_set1_epi8(2)),
        delete_(_mm_set1_epi8(0x7F)),
        at_sign_(_mm_set1_epi8(look.at_sign ? '@' : '&')),
        below_20_(_mm_set1_epi8(0x1F)),
        c1_lead_(_mm_set1_epi8(static_cast<char>(c1_lead))) {}

  unsigned operator()(const unsigned char* bytes) const {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i angles = _mm_cmpeq_epi8(_mm_or_si128(x, bit_1_), angle_);
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(x, below_20_), x);
    const __m128i marked = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(x, ampersand_), angles),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, delete_), _mm_cmpeq_epi8(x, at_sign_)),
                     control));
    const __m128i non_ascii = known_valid_ ? _mm_cmpeq_epi8(x, c1_lead_) : x;  // x: high bits
    return static_cast<unsigned>(_mm_movemask_epi8(marked) | _mm_movemask_epi8(non_ascii));
  }

 private:
  bool known_valid_;
  __m128i ampersand_, angle_, bit_1_, delete_, at_sign_, below_20_, c1_lead_;
};
#endif

// The offset of the first byte from pos on that needs a look, or the text's size.
std::size_t next_look(const unsigned char* bytes, std::size_t size, std::size_t pos, LookFor look) {
#if defined(__SSE2__)
  constexpr std::size_t wide = 16;
  const WideLook may_need_look_16(look);
  for (; pos + wide <= size; pos += wide) {
    if (const unsigned found = may_need_look_16(bytes + pos); found != 0) {
      pos += static_cast<std::size_t>(__builtin_ctz(found));
      break;
    }
  }
  // The last bytes, under sixteen, in one look at the text's last sixteen: the bits of
  // the bytes before pos, seen already, are shifted out.
  if (pos + wide > size && pos < size && size >= wide) {
    const std::size_t last = size - wide;
    const unsigned found = may_need_look_16(bytes + last) >> (pos - last);
    if (found == 0) return size;
    pos += static_cast<std::size_t>(__builtin_ctz(found));
  }
#endif
  for (; pos + sizeof(std::uint64_t) <= size; pos += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, bytes + pos, sizeof word);
    if (may_need_look(word, look)) break;
  }
  const std::array<bool, 256>& table = look.known_valid ? needs_look_in_valid : needs_look;
  while (pos < size && !table[bytes[pos]] && !(look.at_sign && bytes[pos] == '@')) ++pos;
  return pos;
}

// What the character of size bytes at p is written as, or nothing when it stands
// for itself; size 0 is a byte that is not UTF-8.
std::string_view replacement_of(const unsigned char* p, std::size_t size) {
  if (size == 1) return ascii_replacements[p[0]];
  const bool c1_control = size == 2 && p[0] == 0xC2 && p[1] < 0xA0;  // U+0080 to U+009F
  return size == 0 || c1_control ? replacement_character : std::string_view{};
}

// Escapes raw bytes in one pass; characters stand for themselves unless replaced.
// Unless known_utf8, the text is checked for UTF-8 once, from its first byte beyond
// ASCII on: most of what a log says is ASCII, and then the check costs nothing.
void append_html_text(std::string_view text, std::string& out, bool known_utf8 = false) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  bool checked = known_utf8;
  bool known_valid = known_utf8;
  std::size_t start = 0;
  std::size_t pos = 0;
  while (true) {
    pos = next_look(bytes, text.size(), pos, {known_valid, false});
    if (pos == text.size()) break;
    if (!checked && bytes[pos] >= 0x80) {
      checked = true;
      known_valid = is_valid_utf8(text.substr(pos));  // all before pos is ASCII
      if (known_valid) continue;  // the look starts again at pos, with valid text's rules
    }
    const std::size_t size =
        bytes[pos] < 0x80 ? 1 : valid_sequence_size(bytes + pos, text.size() - pos);
    if (const std::string_view replacement = replacement_of(bytes + pos, size);
        !replacement.empty()) {
      out.append(text.substr(start, pos - start));
      out.append(replacement);
      start = pos + std::max<std::size_t>(size, 1);
    }
    pos += std::max<std::size_t>(size, 1);
  }
  out.append(text.substr(start));
}

// The game's colours as a page of one theme writes them: each of the 4096 worked
// out once, when first met.
class ReadableColors {
 public:
  explicit ReadableColors(HtmlTheme theme) : background_(page_background(theme)) {}

  const CssColor& operator[](const CssColor& color) {
    const Rgb rgb = rgb_of(color);  // each channel a doubled hex digit: 17 times a digit
    const std::size_t index = (rgb.r / 17) * 256 + (rgb.g / 17) * 16 + rgb.b / 17;
    if (!known_[index]) {
      colors_[index] = css_color_of(readable_on(rgb_of(color), background_));
      known_[index] = true;
    }
    return colors_[index];
  }

 private:
  Rgb background_;
  std::array<CssColor, 4096> colors_{};
  std::array<bool, 4096> known_{};
};

class HtmlFormatter final : public MarkupFormatter {
 public:
  HtmlFormatter(bool colors, HtmlTheme theme, SpeakerStyle speakers)
      : MarkupFormatter(colors, speakers), theme_(theme), readable_(theme) {
    if (speakers != SpeakerStyle::color) return;  // worked out only where they are shown
    for (std::size_t i = 0; i < speaker_spans_.size(); ++i) {
      append_color_span(speaker_spans_[i], css_color_of(speaker_color(i, theme)));
    }
  }

  void begin(std::string& out, std::string_view title) override {
    out.append("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n");
    out.append("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    out.append("<title>");
    append_html_text(title, out);
    out.append("</title>\n<style>\n");
    out.append(theme_ == HtmlTheme::dark ? dark_style : light_style);
    out.append("\n");
    out.append(common_style);
    out.append("\n</style>\n</head>\n<body>\n");
  }

  void end(std::string& out) override { out.append("</body>\n</html>\n"); }

  void know_utf8(bool known) override { known_utf8_ = known; }
  void know_markup_free(bool known) override { markup_free_ = known; }

  const LineFrame* plain_frame() const override { return &paragraph; }

  // A text that holds nothing to escape or replace, and no colour tag where colours
  // are read, is written as it stands in its paragraph.
  bool is_plain_text(std::string_view text) const override {
    if (markup_free_) {
      return !text.empty() && (!colors() || text.find('@') == std::string_view::npos);
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    return !text.empty() &&
           next_look(bytes, text.size(), 0, {known_utf8_, colors()}) == text.size();
  }

 private:
  static constexpr LineFrame paragraph{"<p>", "</p>\n"};

  void open_line(std::string& out) override { out.append(paragraph.open); }

  void write_text(std::string& out, std::string_view text) override {
    if (markup_free_) {
      out.append(text);
    } else {
      append_html_text(text, out, known_utf8_);
    }
  }

  void open_color(std::string& out, const CssColor& color) override {
    append_color_span(out, readable_[color]);
  }

  void close_color(std::string& out) override { out.append("</span>"); }

  void close_line(std::string& out) override { out.append(paragraph.close); }

  void open_speaker(std::string& out, const SpeakerMarks& marks) override {
    out.append(speaker_spans_[marks.number % speaker_spans_.size()]);
    if (marks.own) out.append("<b>");
  }

  void close_speaker(std::string& out, const SpeakerMarks& marks) override {
    if (marks.own) out.append("</b>");
    out.append("</span>");
  }

  void open_emote(std::string& out) override { out.append("<i>"); }
  void close_emote(std::string& out) override { out.append("</i>"); }

  void open_continued(std::string& out, const SpeakerMarks& marks) override {
    out.append(speaker_spans_[marks.number % speaker_spans_.size()]);
  }
  void close_continued(std::string& out) override { out.append("</span>"); }

  static void append_color_span(std::string& out, const CssColor& color) {
    out.append("<span style=\"color:");
    out.append(color.text());
    out.append("\">");
  }

  HtmlTheme theme_;
  ReadableColors readable_;
  std::array<std::string, speaker_palette_size> speaker_spans_;  // each colour's opening span
  bool known_utf8_ = false;
  bool markup_free_ = false;
};

}  // namespace

std::unique_ptr<LineFormatter> make_html_formatter(const FormatOptions& options) {
  return std::make_unique<HtmlFormatter>(options.colors, options.html_theme, options.speakers);
}

}  // namespace vorlen
