// Markdown (CommonMark and its kin: GitHub, Discourse, Reddit): the text with a
// backslash before every character that could start markup, and a hard line break
// (two spaces before the line end) after each line, so that each log line stays a
// line of its own. Markdown has no colours: colour tags are dropped, and speakers'
// names are written in bold instead.
#include <array>

#include "cleaning/format_writers.h"
#include "cleaning/log_files.h"

namespace vorlen {
namespace {

constexpr std::string_view hard_line_break = "  ";

// Characters that are markup wherever they stand: emphasis, code, links, images
// (after "!"), raw HTML and entities, tables, strikethrough, and the escape itself.
constexpr std::string_view inline_specials = "\\`*_[]<>&|~";
// Characters that are markup at the start of a line: headings, list items, block
// quotes, thematic breaks and heading underlines.
constexpr std::string_view line_start_specials = "#+-=>";

constexpr std::array<bool, 256> table_of(std::string_view characters) {
  std::array<bool, 256> table{};
  for (char c : characters) table[static_cast<unsigned char>(c)] = true;
  return table;
}

constexpr std::array<bool, 256> is_inline_special = table_of(inline_specials);

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

class MarkdownFormatter final : public MarkupFormatter {
 public:
  using MarkupFormatter::MarkupFormatter;

 private:
  void open_line(std::string& /*out*/) override { at_line_start_ = true; }

  void write_text(std::string& out, std::string_view text) override {
    std::size_t pos = 0;
    if (at_line_start_) {
      pos = write_line_start(out, text);
      at_line_start_ = false;
    }
    std::size_t start = pos;
    for (; pos < text.size(); ++pos) {
      if (!is_inline_special[static_cast<unsigned char>(text[pos])]) continue;
      out.append(text.substr(start, pos - start));
      out.push_back('\\');
      start = pos;
    }
    out.append(text.substr(start));
  }

  // Escapes what would open a block at the start of the line ("# ", "- ", "1. ",
  // "2) " ...) and returns how much of the text it wrote.
  static std::size_t write_line_start(std::string& out, std::string_view text) {
    if (line_start_specials.find(text[0]) != std::string_view::npos) {
      out.push_back('\\');
      out.push_back(text[0]);
      return 1;
    }
    std::size_t digits = 0;
    while (digits < text.size() && is_digit(text[digits])) ++digits;
    if (digits == 0 || digits == text.size() || (text[digits] != '.' && text[digits] != ')')) {
      return 0;
    }
    out.append(text.substr(0, digits));
    out.push_back('\\');
    out.push_back(text[digits]);
    return digits + 1;
  }

  void open_color(std::string& /*out*/, const CssColor& /*color*/) override {}
  void close_color(std::string& /*out*/) override {}

  void open_speaker(std::string& out, const SpeakerMarks& /*marks*/) override { out.append("**"); }
  void close_speaker(std::string& out, const SpeakerMarks& /*marks*/) override { out.append("**"); }
  void open_emote(std::string& out) override { out.push_back('_'); }
  void close_emote(std::string& out) override { out.push_back('_'); }

  void close_line(std::string& out) override {
    out.append(hard_line_break);
    out.append(platform_line_end);
  }

  bool at_line_start_ = false;
};

}  // namespace

std::unique_ptr<LineFormatter> make_markdown_formatter(const FormatOptions& options) {
  return std::make_unique<MarkdownFormatter>(options.colors, options.speakers);
}

}  // namespace vorlen
