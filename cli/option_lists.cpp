/*
 * Reads the comma-separated lists of --channels, --system and --keep into flags, and writes such
 * flags back as text. A flag belongs to the token at the same position, so the tokens and the
 * flags must come from the same table in the same order. The parse functions give select() the
 * tokens and the flags to start from, and it throws BadListError for an item it does not know.
 * Channels and system categories start with nothing selected, the parts to keep with what the
 * options hold.
 */
#include "cli/option_lists.h"

#include <algorithm>
#include <array>

#include "cleaning/cleaning_flags.h"

namespace vorlen::cli {
namespace {

// Only A to Z are folded, whatever the locale; other bytes must be equal. The sizes are compared
// first because std::equal reads as many characters from b as a has.
bool same_ignoring_case(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view trimmed(std::string_view item) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!item.empty() && blank(item.front())) item.remove_prefix(1);
  while (!item.empty() && blank(item.back())) item.remove_suffix(1);
  return item;
}

// "SAY, EMOTES" gives "SAY" and "EMOTES". Empty items are kept: an empty list gives one, and
// "SAY," ends with one. The items are views into the caller's text, which must outlive them.
std::vector<std::string_view> split_list(std::string_view list) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    // At the last item comma is npos, and the count npos - start is still large enough for substr
    // to take all the rest.
    items.push_back(trimmed(list.substr(start, comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return items;
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

// What the item "none" does: add nothing, or drop what is selected before it.
enum class NoneItem { adds_nothing, starts_from_nothing };

// What a list names, for its messages: "--channels: unknown channel 'X'".
struct ListKind {
  std::string_view option;
  std::string_view item;
};
constexpr ListKind channel_list{"--channels", "channel"};
constexpr ListKind system_list{"--system", "system category"};
constexpr ListKind keep_list{"--keep", "part to keep"};

// Sets, for each item of the lists, the flag of the token it names, starting from
// the flags given.
std::vector<bool> select(const ListArguments& lists, ListKind what,
                         const std::vector<std::string>& tokens, std::vector<bool> selected,
                         NoneItem none) {
  // Several lists act like one long list, read from left to right; naming a token twice changes
  // nothing.
  for (const std::string& list : lists) {
    for (std::string_view item : split_list(list)) {
      // The place of "none" matters only with starts_from_nothing: there "none,X" leaves X alone
      // selected, while "X,none" leaves nothing. With adds_nothing, "SAY,none" still selects SAY.
      if (same_ignoring_case(item, "none")) {
        if (none == NoneItem::starts_from_nothing) selected.assign(tokens.size(), false);
        continue;
      }
      if (same_ignoring_case(item, "all")) {
        selected.assign(tokens.size(), true);
        continue;
      }
      const auto found = std::find_if(tokens.begin(), tokens.end(), [&](const std::string& t) {
        return same_ignoring_case(item, t);
      });
      if (found == tokens.end()) {
        throw BadListError(std::string(what.option) + ": unknown " + std::string(what.item) + " '" +
                           std::string(item) + "'; valid: " + joined(tokens) +
                           " (or all, or none)");
      }
      selected[static_cast<std::size_t>(found - tokens.begin())] = true;
    }
  }
  return selected;
}

// std::copy does not check the room in result, so flags must hold no more than N values; the
// callers pass one for each entry of the table that N is taken from.
template <std::size_t N>
std::array<bool, N> to_array(const std::vector<bool>& flags) {
  std::array<bool, N> result{};
  std::copy(flags.begin(), flags.end(), result.begin());
  return result;
}

// A template because the selections are arrays for channels and categories but a std::vector<bool>
// for the parts to keep. An empty selection is written as "none", which select() also reads.
template <typename Selection>
std::string list_text(const Selection& selection, const std::vector<std::string>& tokens) {
  std::vector<std::string> items;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (selection[i]) items.push_back(tokens[i]);
  }
  return items.empty() ? "none" : joined(items);
}

// Both the tokens and the values of the keep list are taken through this function, which keeps
// their positions in step.
std::vector<const CleaningFlag*> keep_flags() {
  std::vector<const CleaningFlag*> flags;
  for (const CleaningFlag& flag : cleaning_flags) {
    if (flag.option == FlagOption::keep_list_item) flags.push_back(&flag);
  }
  return flags;
}

}  // namespace

std::vector<std::string> channel_tokens() {
  std::vector<std::string> tokens;
  tokens.reserve(channel_names.size());
  for (const Channel& channel : channel_names) tokens.emplace_back(channel.name);
  return tokens;
}

std::vector<std::string> system_tokens() {
  std::vector<std::string> tokens;
  tokens.reserve(system_info_categories.size());
  for (const SystemCategory& category : system_info_categories) {
    tokens.emplace_back(category.code);
  }
  return tokens;
}

std::vector<std::string> keep_tokens() {
  std::vector<std::string> tokens;
  for (const CleaningFlag* flag : keep_flags()) tokens.emplace_back(flag->token);
  return tokens;
}

ChannelSelection parse_channel_list(const ListArguments& lists) {
  const std::vector<std::string> tokens = channel_tokens();
  return to_array<channel_names.size()>(select(
      lists, channel_list, tokens, std::vector<bool>(tokens.size()), NoneItem::adds_nothing));
}

ChannelSelection parse_channel_list(std::string_view list) {
  return parse_channel_list(ListArguments{std::string(list)});
}

SystemSelection parse_system_list(const ListArguments& lists) {
  const std::vector<std::string> tokens = system_tokens();
  return to_array<system_info_categories.size()>(
      select(lists, system_list, tokens, std::vector<bool>(tokens.size()), NoneItem::adds_nothing));
}

SystemSelection parse_system_list(std::string_view list) {
  return parse_system_list(ListArguments{std::string(list)});
}

// The present values are the starting point, so parts already kept stay unless the list says
// "none". The options are written only after select() has returned, so an unknown item leaves them
// unchanged.
void apply_keep_list(const ListArguments& lists, CleaningOptions& options) {
  const std::vector<const CleaningFlag*> flags = keep_flags();
  std::vector<bool> kept(flags.size());
  for (std::size_t i = 0; i < flags.size(); ++i) kept[i] = options.*(flags[i]->value);
  kept = select(lists, keep_list, keep_tokens(), kept, NoneItem::starts_from_nothing);
  for (std::size_t i = 0; i < flags.size(); ++i) options.*(flags[i]->value) = kept[i];
}

void apply_keep_list(std::string_view list, CleaningOptions& options) {
  apply_keep_list(ListArguments{std::string(list)}, options);
}

std::string channel_list_text(const ChannelSelection& selection) {
  return list_text(selection, channel_tokens());
}

std::string system_list_text(const SystemSelection& selection) {
  return list_text(selection, system_tokens());
}

std::string keep_list_text(const CleaningOptions& options) {
  std::vector<bool> kept;
  for (const CleaningFlag* flag : keep_flags()) kept.push_back(options.*(flag->value));
  return list_text(kept, keep_tokens());
}

}  // namespace vorlen::cli
