// A complete HTML page in UTF-8: the input's name as title, a small style block,
// one paragraph per line, the game's colours as <span style="color:#RRGGBB">. The
// game's colours are made for its dark chat window: each is written as the colour of
// the same hue that the page's background lets read (color_contrast.h).
// Every text is escaped: "&", "<" and ">" (quotes matter only inside attributes);
// bytes that are not UTF-8, and control characters, which a page may not hold, are
// written as U+FFFD, one for each byte. Lines end in LF alone on every platform.
#include <algorithm>
#include <array>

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

// In valid UTF-8, only the ASCII that is replaced and C2, the lead byte of the C1
// controls, need a look.
constexpr unsigned char c1_lead = 0xC2;
constexpr std::array<bool, 256> needs_look_in_valid = [] {
  std::array<bool, 256> table{};
  for (std::size_t c = 0; c < 128; ++c) table[c] = !ascii_replacements[c].empty();
  table[c1_lead] = true;
  return table;
}();

// The offset of the first byte from pos on that needs a look, or the text's size;
// known_valid: the text's UTF-8 is known valid, and bytes above 7F other than C2
// need none.
std::size_t next_look(const unsigned char* bytes, std::size_t size, std::size_t pos,
                      bool known_valid) {
  const std::array<bool, 256>& table = known_valid ? needs_look_in_valid : needs_look;
  while (pos < size && !table[bytes[pos]]) ++pos;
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
// The text is checked for UTF-8 once, from its first byte beyond ASCII on: most of
// what a log says is ASCII, and then the check costs nothing.
void append_html_text(std::string_view text, std::string& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  bool checked = false;
  bool known_valid = false;
  std::size_t start = 0;
  std::size_t pos = 0;
  while (true) {
    pos = next_look(bytes, text.size(), pos, known_valid);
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

 private:
  void open_line(std::string& out) override { out.append("<p>"); }

  void write_text(std::string& out, std::string_view text) override { append_html_text(text, out); }

  void open_color(std::string& out, const CssColor& color) override {
    append_color_span(out, readable_[color]);
  }

  void close_color(std::string& out) override { out.append("</span>"); }

  void close_line(std::string& out) override { out.append("</p>\n"); }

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
};

}  // namespace

std::unique_ptr<LineFormatter> make_html_formatter(const FormatOptions& options) {
  return std::make_unique<HtmlFormatter>(options.colors, options.html_theme, options.speakers);
}

}  // namespace vorlen
