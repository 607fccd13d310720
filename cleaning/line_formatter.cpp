#include "cleaning/line_formatter.h"

#include <optional>

#include "cleaning/format_writers.h"
#include "cleaning/log_files.h"

namespace vorlen {
namespace {

// Today's output: the cleaned text as it is, its line end the platform's.
class TextFormatter final : public LineFormatter {
 public:
  void begin(std::string& /*out*/, std::string_view /*title*/) override {}
  void line(std::string& out, std::string_view text, bool had_line_end) override {
    out.append(text);
    if (had_line_end) out.append(platform_line_end);
  }
  void end(std::string& /*out*/) override {}
  bool writes_text_as_cleaned() const override { return platform_line_end == "\n"; }
};

}  // namespace

void MarkupFormatter::line(std::string& out, std::string_view text, bool /*had_line_end*/) {
  bool line_open = false;
  bool color_open = false;
  std::optional<CssColor> pending;
  const auto on_text = [&](std::string_view part) {
    if (!line_open) {
      open_line(out);
      line_open = true;
    }
    if (pending) {
      if (color_open) close_color(out);
      open_color(out, *pending);
      color_open = true;
      pending.reset();
    }
    write_text(out, part);
  };
  const auto on_color = [&](const CssColor& color) { pending = color; };
  if (colors_) {
    split_color_tags(text, on_text, on_color);
  } else if (!text.empty()) {
    on_text(text);
  }
  if (color_open) close_color(out);
  if (line_open) close_line(out);
}

std::unique_ptr<LineFormatter> make_text_formatter() {
  return std::make_unique<TextFormatter>();
}

std::unique_ptr<LineFormatter> make_line_formatter(const FormatOptions& options) {
  switch (options.format) {
    case OutputFormat::bbcode:
      return make_bbcode_formatter(options.colors);
    case OutputFormat::html:
      return make_html_formatter(options.colors, options.html_theme);
    case OutputFormat::markdown:
      return make_markdown_formatter(options.colors);
    case OutputFormat::text:
      break;
  }
  return make_text_formatter();
}

void format_cleaned_line(LineFormatter& formatter, std::string& out, std::string_view cleaned) {
  const bool had_line_end = !cleaned.empty() && cleaned.back() == '\n';
  if (had_line_end) cleaned.remove_suffix(1);
  formatter.line(out, cleaned, had_line_end);
}

}  // namespace vorlen
