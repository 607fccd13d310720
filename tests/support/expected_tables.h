#pragma once

// The channels, categories, flags and formats as the player meets them, written out
// here rather than read from the program's own tables: a test that compares the
// program with these catches a wrong row in those tables too.

#include <array>
#include <string_view>

#include "cleaning/cleaning_options.h"
#include "cleaning/format_table.h"

namespace vorlen::test {

struct ExpectedChannel {
  std::string_view name;  // the button's text and the word of --channels
  std::string_view tip;
};

inline constexpr std::array<ExpectedChannel, 14> expected_channels = {{
    {"SAY", "Say channel"},
    {"SHOUT", "Shout channel"},
    {"TEAM", "Team channel"},
    {"GUILD", "Guild channel"},
    {"UNIVERSE", "Universe channel"},
    {"TELL", "Private messages"},
    {"REGION", "Region channel"},
    {"DYN0", "Dynamic channel 0"},
    {"DYN1", "Dynamic channel 1"},
    {"DYN2", "Dynamic channel 2"},
    {"DYN3", "Dynamic channel 3"},
    {"DYN4", "Dynamic channel 4"},
    {"EMOTES", "Emotes (SAY/EMT)"},
    {"SYSTEM", "System messages of the categories below"},
}};

struct ExpectedCategory {
  std::string_view code;  // the button's text, the tag's end and the word of --system
  std::string_view description;
};

inline constexpr std::array<ExpectedCategory, 32> expected_categories = {{
    {"SYS", "Default system messages"},
    {"BC", "Broadcast messages"},
    {"TAGBC", "Tagged Broadcast messages"},
    {"XP", "XP Gain"},
    {"SP", "SP Gain"},
    {"TTL", "Title"},
    {"TSK", "Task"},
    {"ZON", "Zone"},
    {"DG", "Damage to me"},
    {"DMG", "Damage to me"},
    {"DGP", "Damage to me from player"},
    {"DGM", "Damage from me"},
    {"MIS", "Opponent misses"},
    {"MISM", "I miss"},
    {"ITM", "Item"},
    {"ITMO", "Item other in group"},
    {"ITMF", "Item failed"},
    {"SPL", "Spell to me"},
    {"SPLM", "Spell from me"},
    {"EMT", "Emote"},
    {"MTD", "Message of the day"},
    {"FORLD", "Forage locate deposit"},
    {"CHK", "Failed check"},
    {"CHKCB", "Failed check in combat"},
    {"PVPTM", "PVP Timer"},
    {"THM", "Thema finished (encyclopedia)"},
    {"AMB", "Ambiance (Occupation)"},
    {"ISE", "Item special effect"},
    {"ISE2", "Item special effect centered text"},
    {"OSM", "Outpost state message"},
    {"AROUND", "Around channel system message"},
    {"R2_INVITE", "Ring invitation"},
}};

struct ExpectedFlag {
  bool CleaningOptions::*value;
  std::string_view button;  // the button's object name
  std::string_view text;
  int row;  // the button's cell in the grid of flags
  int column;
  // Its word in the --keep list; its own option --replace-charname has none.
  std::string_view keep_word;
  std::string_view tip;
};

inline constexpr std::array<ExpectedFlag, 7> expected_flags = {{
    {&CleaningOptions::keep_color, "btn_keep_color", "Keep color", 0, 0, "color",
     "Keep colour tags such as @{FF00}"},
    {&CleaningOptions::keep_channel, "btn_keep_channel", "Keep channel name", 0, 1, "channel",
     "Keep the channel tag, such as (SAY)"},
    {&CleaningOptions::keep_lang_flag, "btn_keep_lang_flag", "Keep language flag", 0, 2,
     "lang-flag", "Keep the language flag of translated messages"},
    {&CleaningOptions::keep_original_part, "btn_keep_original_part", "Keep original text", 1, 0,
     "original", "Keep the original text of translated messages"},
    {&CleaningOptions::keep_translated_part, "btn_keep_translated_part", "Keep translated text", 1,
     1, "translated", "Keep the translation of translated messages"},
    {&CleaningOptions::keep_timestamp, "btn_keep_timestamp", "Keep timestamp", 1, 2, "timestamp",
     "Keep the date and time that start each line"},
    {&CleaningOptions::replace_charname, "btn_replace_charname", "Replace charname", 2, 0, "",
     "Write the character name in place of You, Vous or Du"},
}};

struct ExpectedFormat {
  std::string_view name;   // the value of --format
  std::string_view label;  // the item of the window's Format box
  Markup markup;
};

inline constexpr std::array<ExpectedFormat, 4> expected_formats = {{
    {"text", "Text", Markup::none},
    {"bbcode", "BBCode", Markup::bbcode},
    {"html", "HTML", Markup::html},
    {"markdown", "Markdown", Markup::markdown},
}};

}  // namespace vorlen::test
