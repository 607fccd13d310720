#pragma once

#include <optional>
#include <string_view>

namespace vorlen {

// How the cleaned lines are written. The options, filter and cleaning decide which
// lines are kept and what text they keep; the format only decides how that text
// is written. text is the plain cleaned text, byte for byte.
enum class OutputFormat { text, bbcode, html, markdown };

// The background of an HTML page.
enum class HtmlTheme { light, dark };

// "text", "bbcode", "html" or "markdown"; nothing for any other text.
std::optional<OutputFormat> parse_output_format(std::string_view name);
std::string_view output_format_name(OutputFormat format);

// "light" or "dark"; nothing for any other text.
std::optional<HtmlTheme> parse_html_theme(std::string_view name);
std::string_view html_theme_name(HtmlTheme theme);

}  // namespace vorlen
