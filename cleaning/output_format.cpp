#include "cleaning/output_format.h"

#include <array>
#include <utility>

namespace vorlen {
namespace {

constexpr std::array<std::pair<OutputFormat, std::string_view>, 4> format_names = {{
    {OutputFormat::text, "text"},
    {OutputFormat::bbcode, "bbcode"},
    {OutputFormat::html, "html"},
    {OutputFormat::markdown, "markdown"},
}};

constexpr std::array<std::pair<HtmlTheme, std::string_view>, 2> theme_names = {{
    {HtmlTheme::light, "light"},
    {HtmlTheme::dark, "dark"},
}};

template <class Value, std::size_t N>
std::optional<Value> value_named(const std::array<std::pair<Value, std::string_view>, N>& table,
                                 std::string_view name) {
  for (const auto& [value, value_name] : table) {
    if (value_name == name) return value;
  }
  return std::nullopt;
}

template <class Value, std::size_t N>
std::string_view name_of(const std::array<std::pair<Value, std::string_view>, N>& table,
                         Value value) {
  for (const auto& [row_value, name] : table) {
    if (row_value == value) return name;
  }
  return {};
}

template <class Value, std::size_t N>
std::vector<std::string> names_in(const std::array<std::pair<Value, std::string_view>, N>& table) {
  std::vector<std::string> names;
  names.reserve(N);
  for (const auto& row : table) names.emplace_back(row.second);
  return names;
}

}  // namespace

std::optional<OutputFormat> parse_output_format(std::string_view name) {
  return value_named(format_names, name);
}

std::string_view output_format_name(OutputFormat format) {
  return name_of(format_names, format);
}

std::vector<std::string> output_format_names() {
  return names_in(format_names);
}

std::optional<HtmlTheme> parse_html_theme(std::string_view name) {
  return value_named(theme_names, name);
}

std::string_view html_theme_name(HtmlTheme theme) {
  return name_of(theme_names, theme);
}

std::vector<std::string> html_theme_names() {
  return names_in(theme_names);
}

}  // namespace vorlen
