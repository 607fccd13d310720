/*
 * Translates between page themes and their names through one table, so that parsing, naming and
 * listing agree.
 */
#include "cleaning/output_format.h"

#include <array>
#include <utility>

namespace vorlen {
namespace {

constexpr std::array<std::pair<HtmlTheme, std::string_view>, 2> theme_names = {{
    {HtmlTheme::light, "light"},
    {HtmlTheme::dark, "dark"},
}};

}  // namespace

std::optional<HtmlTheme> parse_html_theme(std::string_view name) {
  for (const auto& [theme, theme_name] : theme_names) {
    // The match is exact, case included: "Dark" gives nothing.
    if (theme_name == name) return theme;
  }
  return std::nullopt;
}

std::string_view html_theme_name(HtmlTheme theme) {
  for (const auto& [row_theme, name] : theme_names) {
    if (row_theme == theme) return name;
  }
  // Reached only by a value without a row in the table.
  return {};
}

std::vector<std::string> html_theme_names() {
  std::vector<std::string> names;
  names.reserve(theme_names.size());
  for (const auto& row : theme_names) names.emplace_back(row.second);
  return names;
}

}  // namespace vorlen
