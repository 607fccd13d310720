#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlen {

// How the cleaned lines are written. The options, filter and cleaning decide which
// lines are kept and what text they keep; the format only decides how that text
// is written. text is the plain cleaned text, byte for byte. Each value has its row,
// with its names and its writer, in the table of format_table.h.
enum class OutputFormat { text, bbcode, html, markdown };

// The background of an HTML page.
enum class HtmlTheme { light, dark };

// The names the command line and its completion accept: "light", "dark". Parsing any
// other text gives nothing.
std::optional<HtmlTheme> parse_html_theme(std::string_view name);
std::string_view html_theme_name(HtmlTheme theme);
std::vector<std::string> html_theme_names();

}  // namespace vorlen
