/*
 * Supplies tooltip texts from two constant tables, converted to QString on each call. Flags are
 * found by comparing names in turn, channels by their position. The two lookups treat bad input
 * differently: an unknown flag gives an empty string, while an index past the table throws.
 */
#include "toggle_tips.h"

#include <array>

#include "cleaning/channel_tables.h"
#include "core_text.h"

namespace vorlen::ui {

namespace {

struct FlagTip {
  std::string_view flag;
  std::string_view text;
};

constexpr std::array<FlagTip, 7> flag_tips = {{
    {"keep_color", "Keep colour tags such as @{FF00}"},
    {"keep_channel", "Keep the channel tag, such as (SAY)"},
    {"keep_lang_flag", "Keep the language flag of translated messages"},
    {"keep_original_part", "Keep the original text of translated messages"},
    {"keep_translated_part", "Keep the translation of translated messages"},
    {"keep_timestamp", "Keep the date and time that start each line"},
    {"replace_charname", "Write the character name in place of You, Vous or Du"},
}};

// In the order of vorlen::channel_names.
constexpr std::array<std::string_view, 14> channel_tips = {
    "Say channel",       "Shout channel",
    "Team channel",      "Guild channel",
    "Universe channel",  "Private messages",
    "Region channel",    "Dynamic channel 0",
    "Dynamic channel 1", "Dynamic channel 2",
    "Dynamic channel 3", "Dynamic channel 4",
    "Emotes (SAY/EMT)",  "System messages of the categories below",
};
// Compares only the counts, so a reordered channel list still compiles and the order must be kept
// in step by hand.
static_assert(channel_tips.size() == vorlen::channel_names.size());

}  // namespace

QString flag_tip(std::string_view flag) {
  for (const FlagTip& tip : flag_tips) {
    if (tip.flag == flag) return text_from_utf8(tip.text);
  }
  return {};
}

QString channel_tip(std::size_t index) {
  // at() checks the range: 0 to 13 are valid, and 14 throws std::out_of_range.
  return text_from_utf8(channel_tips.at(index));
}

}  // namespace vorlen::ui
