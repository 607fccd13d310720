#pragma once

#include <CLI/CLI.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorlen::cli {

// The file name that stands for standard input or standard output.
inline constexpr std::string_view standard_stream = "-";

// A command line that cannot mean anything; the message says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No command was given, or one that does not exist: the list of commands follows
// the message.
class CommandWordError : public UsageError {
 public:
  using UsageError::UsageError;
};

// The words of a command line (without the program's name) as the option parser
// is to get them:
// - "help" and "help COMMAND" become "--help" and "COMMAND --help";
// - "--option=" becomes "--option" and an empty value, so that it never takes
//   the next word as its value.
// Throws CommandWordError for a missing or unknown command, UsageError for an
// unknown option (both suggesting the nearest one) and for an option that needs a
// value but is followed by another option or by nothing.
std::vector<std::string> prepared_words(CLI::App& app, std::vector<std::string> words);

// The command the words name (as given to prepared_words), or an empty text when
// they name none that the parser knows.
std::string chosen_command(CLI::App& app, const std::vector<std::string>& words);

}  // namespace vorlen::cli
