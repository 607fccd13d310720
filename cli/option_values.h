#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vorlen::cli {

// The checks of an option's value, made while the command line is read. A bad value
// ends the parse with a UsageError of one line that names the option, the value and
// what is allowed ("--gap -5: give a whole number from 0 to 1000000").

inline constexpr std::uint64_t no_most = std::numeric_limits<std::uint64_t>::max();

// Only a whole number from least to most (no sign, no fraction).
void allow_whole_numbers(CLI::Option& option, std::uint64_t least, std::uint64_t most = no_most);

// Only one of choices, in any letter case; the value is then spelled as the choice.
void allow_choices(CLI::Option& option, std::vector<std::string> choices);

}  // namespace vorlen::cli
