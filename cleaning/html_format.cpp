// A complete HTML page in UTF-8: the input's name as title, a small style block,
// one paragraph per line, the game's colours as <span style="color:#RRGGBB">.
// Every text is escaped; bytes that are not UTF-8, and control characters, which a
// page may not hold, are written as U+FFFD. Lines end in LF alone on every platform.
#include <array>

#include "cleaning/format_writers.h"
#include "cleaning/log_text.h"

namespace vorlen {
namespace {

constexpr std::string_view replacement_character = "\xEF\xBF\xBD";  // U+FFFD

constexpr std::string_view light_style = "body{margin:1em;background:#ffffff;color:#1c1c1c}";
constexpr std::string_view dark_style = "body{margin:1em;background:#16161a;color:#e4e4e4}";
constexpr std::string_view common_style =
    "p{margin:0;font-family:\"DejaVu Sans Mono\",Consolas,monospace;font-size:14px;"
    "line-height:1.4;white-space:pre-wrap;overflow-wrap:anywhere}";

// What each ASCII byte is written as, or nothing when it stands for itself.
constexpr std::array<std::string_view, 128> ascii_replacements = [] {
  std::array<std::string_view, 128> table{};
  for (std::size_t c = 0; c < 0x20; ++c) table[c] = replacement_character;
  table['\t'] = {};
  table[0x7F] = replacement_character;
  table['&'] = "&amp;";
  table['<'] = "&lt;";
  table['>'] = "&gt;";
  table['"'] = "&quot;";
  table['\''] = "&#39;";
  return table;
}();

// U+0080 to U+009F, control characters too: C2 80 to C2 9F.
bool is_c1_control_at(std::string_view text, std::size_t pos) {
  return static_cast<unsigned char>(text[pos]) == 0xC2 && pos + 1 < text.size() &&
         static_cast<unsigned char>(text[pos + 1]) < 0xA0;
}

// A byte that is not UTF-8, in the working form: ED B2..B3 xx.
bool is_escaped_byte_at(std::string_view text, std::size_t pos) {
  return static_cast<unsigned char>(text[pos]) == 0xED && pos + 1 < text.size() &&
         (static_cast<unsigned char>(text[pos + 1]) & 0xFE) == 0xB2;
}

// Escapes a working-form text; characters stand for themselves unless replaced.
void append_escaped(std::string_view text, std::string& out) {
  std::size_t start = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    std::string_view replacement;
    std::size_t size = 1;
    if (byte < 0x80) {
      replacement = ascii_replacements[byte];
    } else {
      size = char_size(byte);
      if (is_c1_control_at(text, pos) || is_escaped_byte_at(text, pos)) {
        replacement = replacement_character;
      }
    }
    if (!replacement.empty()) {
      out.append(text.substr(start, pos - start));
      out.append(replacement);
      start = pos + size;
    }
    pos += size;
  }
  out.append(text.substr(start));
}

// Escapes raw bytes, which may not be UTF-8.
void append_html_text(std::string_view bytes, std::string& out, std::string& scratch) {
  if (is_valid_utf8(bytes)) {
    append_escaped(bytes, out);
    return;
  }
  scratch.clear();
  append_working_form(bytes, scratch);
  append_escaped(scratch, out);
}

class HtmlFormatter final : public MarkupFormatter {
 public:
  HtmlFormatter(bool colors, HtmlTheme theme) : MarkupFormatter(colors), theme_(theme) {}

  void begin(std::string& out, std::string_view title) override {
    out.append("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n");
    out.append("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    out.append("<title>");
    append_html_text(title, out, scratch_);
    out.append("</title>\n<style>\n");
    out.append(theme_ == HtmlTheme::dark ? dark_style : light_style);
    out.append("\n");
    out.append(common_style);
    out.append("\n</style>\n</head>\n<body>\n");
  }

  void end(std::string& out) override { out.append("</body>\n</html>\n"); }

 private:
  void open_line(std::string& out) override { out.append("<p>"); }

  void write_text(std::string& out, std::string_view text) override {
    append_html_text(text, out, scratch_);
  }

  void open_color(std::string& out, const CssColor& color) override {
    out.append("<span style=\"color:");
    out.append(color.text());
    out.append("\">");
  }

  void close_color(std::string& out) override { out.append("</span>"); }

  void close_line(std::string& out) override { out.append("</p>\n"); }

  HtmlTheme theme_;
  std::string scratch_;
};

}  // namespace

std::unique_ptr<LineFormatter> make_html_formatter(bool colors, HtmlTheme theme) {
  return std::make_unique<HtmlFormatter>(colors, theme);
}

}  // namespace vorlen
