// Tooltips of the flag and channel buttons, in the style of the category buttons':
// a short description of what the button keeps.
#include <array>
#include <string_view>

#include "core_text.h"
#include "gui.h"
#include "tk_tooltip.h"
#include "toggle_button.h"

namespace vorlen::ui {

namespace {

struct FlagTip {
  std::string_view flag;
  std::string_view text;
};

// The first member must match the field name in a flag row exactly, since it is the key
// add_toggle_tooltips compares.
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
static_assert(channel_tips.size() == vorlen::channel_names.size());

// The button becomes the tip's QObject parent and deletes it, so the pointer need not be kept. The
// button must not be null, as the constructor installs an event filter on it. The name set here
// replaces the one the constructor gave.
void add_tip(QWidget* button, std::string_view text, const QString& name) {
  auto* tip = new CreateToolTip(button, text_from_utf8(text));
  tip->setObjectName(name);
}

}  // namespace

// Run this once, after the buttons are created: a second call would give each button another tip.
void GUI::add_toggle_tooltips() {
  for (const FlagRow& row : flag_rows()) {
    for (const FlagTip& tip : flag_tips) {
      // A row without a matching entry simply gets no tooltip.
      if (tip.flag == row.flag.field)
        add_tip(this->*row.button, tip.text, QStringLiteral("ttp_flag"));
    }
  }
  // The index is not checked against channel_tips, so btn_chan_toggle may hold at most 14 buttons,
  // in the same order as the texts.
  for (std::size_t i = 0; i < btn_chan_toggle.size(); ++i) {
    add_tip(btn_chan_toggle[i], channel_tips[i], QStringLiteral("ttp_chan"));
  }
}

}  // namespace vorlen::ui
