#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaning/format_writers.h"
#include "cleaning/output_format.h"

namespace vorlen {

// The language a writer writes in, for a front end that shows its output rendered:
// the window's preview shows an HTML page as a page, and Copy puts it on the clipboard
// as rich text too.
enum class Markup { none, bbcode, html, markdown };

// One output format: all that the command line, its completion and the window know
// of it. Adding a format is a value of OutputFormat, a row below and its writer.
struct OutputFormatRow {
  OutputFormat format;
  std::string_view name;   // the value of --format, as the completion offers it
  std::string_view label;  // its item in the window's Format box
  Markup markup;
  std::unique_ptr<LineFormatter> (*make)(const FormatOptions& options);
};

// In the order of OutputFormat: the order of the window's Format box and of the
// command line's choices.
inline constexpr auto output_formats = std::to_array<OutputFormatRow>({
    {OutputFormat::text, "text", "Text", Markup::none, make_text_formatter},
    {OutputFormat::bbcode, "bbcode", "BBCode", Markup::bbcode, make_bbcode_formatter},
    {OutputFormat::html, "html", "HTML", Markup::html, make_html_formatter},
    {OutputFormat::markdown, "markdown", "Markdown", Markup::markdown, make_markdown_formatter},
});

constexpr bool rows_follow_the_enum() {
  for (std::size_t i = 0; i < output_formats.size(); ++i) {
    if (static_cast<std::size_t>(output_formats[i].format) != i) return false;
  }
  return true;
}
static_assert(rows_follow_the_enum(), "row i of output_formats is OutputFormat value i");

inline const OutputFormatRow& output_format_row(OutputFormat format) {
  return output_formats.at(static_cast<std::size_t>(format));
}

// The names of the command line: parsing a name that no row has gives nothing.
std::optional<OutputFormat> parse_output_format(std::string_view name);
std::string_view output_format_name(OutputFormat format);
std::vector<std::string> output_format_names();

}  // namespace vorlen
