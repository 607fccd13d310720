#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cleaning/cleaning_options.h"

namespace vorlen::cli {

// A list on the command line that names something unknown; the message lists
// what is valid.
class BadListError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A list option may be given several times; its lists add up. Items are separated
// by commas, with or without spaces after them, in any letter case; "all" selects
// every item. In the channel and category lists "none" adds nothing (so "none" alone
// selects nothing); in the --keep list it drops what is kept before it.
using ListArguments = std::vector<std::string>;

// "SAY,SHOUT,EMOTES" into the channel selection (names as in the window).
ChannelSelection parse_channel_list(const ListArguments& lists);
ChannelSelection parse_channel_list(std::string_view list);

// "SYS, ZON" into the system category selection.
SystemSelection parse_system_list(const ListArguments& lists);
SystemSelection parse_system_list(std::string_view list);

// "color,channel,lang-flag,original,translated,timestamp": sets the flags of the
// --keep list, adding to those already set; "none" clears every flag set before it
// ("none,original" keeps the original alone).
void apply_keep_list(const ListArguments& lists, CleaningOptions& options);
void apply_keep_list(std::string_view list, CleaningOptions& options);

// The valid items of each list, in table order.
std::vector<std::string> channel_tokens();
std::vector<std::string> system_tokens();
std::vector<std::string> keep_tokens();

// A selection written as the list that selects it ("none" when empty).
std::string channel_list_text(const ChannelSelection& selection);
std::string system_list_text(const SystemSelection& selection);
std::string keep_list_text(const CleaningOptions& options);

}  // namespace vorlen::cli
