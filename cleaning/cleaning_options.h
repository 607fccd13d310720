#pragma once

#include <array>
#include <string>

#include "cleaning/channel_tables.h"
#include "cleaning/line_formatter.h"
#include "cleaning/scene_filter.h"
#include "cleaning/speaker_names.h"

namespace vorlen {

using ChannelSelection = std::array<bool, channel_names.size()>;
using SystemSelection = std::array<bool, system_info_categories.size()>;

// Everything the cleaning of one file depends on: what to keep of each line,
// which channels and system categories to keep, and the character's name.
struct CleaningOptions {
  bool keep_color = false;
  bool keep_channel = false;
  bool keep_lang_flag = false;
  bool keep_original_part = false;
  bool keep_translated_part = false;
  bool keep_timestamp = false;
  bool replace_charname = false;
  ChannelSelection chan_toggle{};
  SystemSelection sys_toggle{};
  // UTF-8 bytes; bytes that are not valid UTF-8 are carried through as they are.
  std::string charname;
  // How the kept lines are written; its colors follow keep_color whatever it says.
  FormatOptions output;
  // The scene to cut out: a time range and words (none by default: every line).
  SceneOptions scene;
  // The names to hide: every other speaker's, or those given an alias.
  NameOptions names;

  // The state the window starts in: SAY, SHOUT, EMOTES and SYSTEM with the
  // ZON category, and the translated text of translated messages.
  static CleaningOptions initial();
};

}  // namespace vorlen
