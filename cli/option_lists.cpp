#include "cli/option_lists.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace vorlen::cli {
namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::vector<std::string_view> split_list(std::string_view list) {
  std::vector<std::string_view> items;
  if (same_ignoring_case(list, "none")) return items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    items.push_back(list.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

// Sets, for each item of the list, the flag of the name it matches in names.
template <std::size_t N, typename NameOf>
std::array<bool, N> select(std::string_view list, std::string_view what, NameOf name_of) {
  std::array<bool, N> selected{};
  for (std::string_view item : split_list(list)) {
    std::size_t i = 0;
    while (i < N && !same_ignoring_case(item, name_of(i))) ++i;
    if (i == N) {
      std::string valid;
      for (std::size_t j = 0; j < N; ++j) valid += (j ? "," : "") + std::string(name_of(j));
      throw BadListError("unknown " + std::string(what) + " '" + std::string(item) +
                         "'; valid: " + valid + " (or none)");
    }
    selected[i] = true;
  }
  return selected;
}

using KeepFlag = bool CleaningOptions::*;
constexpr std::array<std::pair<std::string_view, KeepFlag>, 6> keep_flags = {{
    {"color", &CleaningOptions::keep_color},
    {"channel", &CleaningOptions::keep_channel},
    {"lang-flag", &CleaningOptions::keep_lang_flag},
    {"original", &CleaningOptions::keep_original_part},
    {"translated", &CleaningOptions::keep_translated_part},
    {"timestamp", &CleaningOptions::keep_timestamp},
}};

}  // namespace

ChannelSelection parse_channel_list(std::string_view list) {
  return select<channel_names.size()>(list, "channel",
                                      [](std::size_t i) { return channel_names[i]; });
}

SystemSelection parse_system_list(std::string_view list) {
  return select<system_info_categories.size()>(
      list, "system category", [](std::size_t i) { return system_info_categories[i].code; });
}

void apply_keep_list(std::string_view list, CleaningOptions& options) {
  const auto kept = select<keep_flags.size()>(list, "part to keep",
                                              [](std::size_t i) { return keep_flags[i].first; });
  for (std::size_t i = 0; i < keep_flags.size(); ++i) options.*(keep_flags[i].second) = kept[i];
}

}  // namespace vorlen::cli
