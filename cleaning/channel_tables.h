#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vorlen {

struct Channel {
  std::string_view name;
  std::string_view description;  // the tooltip of the channel's button
};

// The channels a player can keep. A row's index is the index of its flag in
// CleaningOptions::chan_toggle and of its button in the window. The last two rows
// are special: EMOTES selects "(SAY/EMT)", SYSTEM switches on the category table.
inline constexpr std::array<Channel, 14> channel_names = {{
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

inline constexpr std::size_t emotes_channel_index = channel_names.size() - 2;
inline constexpr std::size_t system_channel_index = channel_names.size() - 1;

struct SystemCategory {
  std::string_view code;
  std::string_view description;
};

// The kinds of system message. Row 0 selects "(SYSTEM)", every other row
// "(SYSTEM/" + code + ")". The description is the tooltip of the row's button.
inline constexpr std::array<SystemCategory, 32> system_info_categories = {{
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

}  // namespace vorlen
