#pragma once

#include <array>
#include <string_view>

#include "cleaning/cleaning_options.h"

namespace vorlen {

// How the command line sets a cleaning flag: as an item of the --keep list, or as
// an option of its own (--replace-charname).
enum class FlagOption { keep_list_item, own_option };

// One of the seven cleaning flags: the CleaningOptions field, the name of that
// field (its button is "btn_" + field), its command-line token, and the text and
// tooltip of its button in the window.
struct CleaningFlag {
  bool CleaningOptions::*value;
  std::string_view field;
  std::string_view token;
  FlagOption option;
  std::string_view button_text;
  std::string_view tooltip;
};

// The seven flags in the order of their buttons: row i / 3, column i % 3.
inline constexpr std::array<CleaningFlag, 7> cleaning_flags = {{
    {&CleaningOptions::keep_color, "keep_color", "color", FlagOption::keep_list_item, "Keep color",
     "Keep colour tags such as @{FF00}"},
    {&CleaningOptions::keep_channel, "keep_channel", "channel", FlagOption::keep_list_item,
     "Keep channel name", "Keep the channel tag, such as (SAY)"},
    {&CleaningOptions::keep_lang_flag, "keep_lang_flag", "lang-flag", FlagOption::keep_list_item,
     "Keep language flag", "Keep the language flag of translated messages"},
    {&CleaningOptions::keep_original_part, "keep_original_part", "original",
     FlagOption::keep_list_item, "Keep original text",
     "Keep the original text of translated messages"},
    {&CleaningOptions::keep_translated_part, "keep_translated_part", "translated",
     FlagOption::keep_list_item, "Keep translated text",
     "Keep the translation of translated messages"},
    {&CleaningOptions::keep_timestamp, "keep_timestamp", "timestamp", FlagOption::keep_list_item,
     "Keep timestamp", "Keep the date and time that start each line"},
    {&CleaningOptions::replace_charname, "replace_charname", "replace-charname",
     FlagOption::own_option, "Replace charname",
     "Write the character name in place of You, Vous or Du"},
}};

inline constexpr int flag_button_columns = 3;

}  // namespace vorlen
