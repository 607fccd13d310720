#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "cleaning/cleaning_options.h"

namespace vorlen::cli {

// A list on the command line that names something unknown; the message lists
// what is valid.
class BadListError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// "SAY,SHOUT,EMOTES" or "none" into the channel selection (names as in the
// window, any letter case).
ChannelSelection parse_channel_list(std::string_view list);

// "SYS,ZON" or "none" into the system category selection.
SystemSelection parse_system_list(std::string_view list);

// "color,channel,lang-flag,original,translated,timestamp" or "none": sets the
// keep_* flags of options, clearing those not named.
void apply_keep_list(std::string_view list, CleaningOptions& options);

}  // namespace vorlen::cli
