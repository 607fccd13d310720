/*
 * Checks and rewrites the command line before the parser sees it. prepared_words() moves "help" to
 * the end as --help, finds the command word, and then checks the words before it against the
 * program's options and those after it against the command's own. The checks read the options
 * registered with the parser, so these must be complete beforehand. The word list is edited in
 * place, which means that indexes and the end of the range shift whenever an option is split from
 * its value.
 */
#include "cli/command_words.h"

#include <algorithm>
#include <map>
#include <set>

#include "cli/suggest.h"

namespace vorlen::cli {
namespace {

// The option names a command knows ("--channels", "-q"), which take a value, and
// which take one value only, by the name messages give them ("-C": "--context").
struct OptionNames {
  std::vector<std::string> all;
  std::vector<std::string> with_value;
  // Every spelling maps to one name, so "-C" and "--context" count as the same option.
  std::map<std::string, std::string> once;

  bool knows(const std::string& name) const {
    return std::find(all.begin(), all.end(), name) != all.end();
  }
  bool takes_value(const std::string& name) const {
    return std::find(with_value.begin(), with_value.end(), name) != with_value.end();
  }
};

OptionNames option_names(const CLI::App& command) {
  OptionNames names;
  for (const CLI::Option* option : command.get_options()) {
    std::vector<std::string> spelled;
    for (const std::string& name : option->get_lnames()) spelled.push_back("--" + name);
    for (const std::string& name : option->get_snames()) spelled.push_back("-" + name);
    names.all.insert(names.all.end(), spelled.begin(), spelled.end());
    // Flags expect no value and have a minimum of 0. A positional argument has no long or short
    // names and so adds nothing to the lists.
    if (option->get_expected_min() > 0) {
      names.with_value.insert(names.with_value.end(), spelled.begin(), spelled.end());
    }
    // Options meant to be repeated carry another policy, such as TakeAll, and so may be given
    // again.
    if (option->get_expected_min() > 0 &&
        option->get_multi_option_policy() == CLI::MultiOptionPolicy::Throw) {
      for (const std::string& name : spelled) names.once[name] = option->get_name();
    }
  }
  return names;
}

std::string with_suggestion(std::string message, const std::string& typed,
                            const std::vector<std::string>& known, const std::string& quote) {
  if (const auto near = closest_match(typed, known)) {
    message += "; did you mean " + quote + *near + quote + "?";
  }
  return message;
}

bool is_option(const std::string& word) {
  // A lone "-" is not an option, since it stands for a standard stream. "-5" does count as one
  // here, which is why the value check asks about negative numbers separately.
  return word.size() > 1 && word[0] == '-';
}

// "-5": a value, even where it stands for a number that is not allowed.
bool is_negative_number(const std::string& word) {
  return word.size() > 1 && word[0] == '-' && word[1] >= '0' && word[1] <= '9';
}

// Refuses an option that takes one value given a second time, in any spelling.
void count_given(const OptionNames& names, const std::string& name, std::set<std::string>& given) {
  const auto once = names.once.find(name);
  // insert() reports false when the name is already in the set, which is the second occurrence.
  if (once != names.once.end() && !given.insert(once->second).second) {
    throw UsageError(once->second + " is given twice; it takes one value");
  }
}

// A short option glued to its value, such as "-C2".
bool is_short_with_value(const OptionNames& names, const std::string& word) {
  // "-q5" is turned down here when -q takes no value, and is then reported as an unknown option.
  if (word.size() <= 2 || word[1] == '-' || names.knows(word)) return false;
  const std::string name = word.substr(0, 2);
  return names.knows(name) && names.takes_value(name);
}

// Checks the options among words[first, last) against the command's and splits
// each "--option=" into the option and an empty value; returns the new end.
std::size_t check_options(const CLI::App& command, std::vector<std::string>& words,
                          std::size_t first, std::size_t last) {
  const OptionNames names = option_names(command);
  std::set<std::string> given;
  for (std::size_t i = first; i < last; ++i) {
    // A copy, because words[i] is overwritten and the vector may reallocate below while the word
    // is still being read.
    const std::string word = words[i];
    // What follows "--" is left unchecked, as plain arguments.
    if (word == "--") break;
    if (!is_option(word)) continue;
    // Only long options are split at the equals sign. "-C=5" is taken as -C glued to the value
    // "=5".
    const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string::npos;
    const std::string name = word.substr(0, equals);
    if (is_short_with_value(names, word)) {
      // "-C2", as grep takes it: the option and its value
      count_given(names, word.substr(0, 2), given);
      words[i] = word.substr(0, 2);
      // "-C2" becomes "-C" and "2". Stepping i past the value and moving last along keeps the
      // value from being checked as an option and the final words within the range.
      words.insert(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, word.substr(2));
      ++i;
      ++last;
      continue;
    }
    if (!names.knows(name)) {
      throw UsageError(with_suggestion("unknown option " + name, name, names.all, ""));
    }
    if (!names.takes_value(name)) continue;
    count_given(names, name, given);
    if (equals == std::string::npos) {
      // "-5" and "-" are accepted as values, but another option is not, so a forgotten value does
      // not swallow it.
      if (i + 1 >= last || (is_option(words[i + 1]) && !is_negative_number(words[i + 1]))) {
        throw UsageError(name + " needs a value (" + name + "= gives an empty one)");
      }
      ++i;  // the value, whatever it looks like
    } else if (equals + 1 == word.size()) {
      words[i] = name;
      words.insert(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::string());
      ++i;
      ++last;
    }
  }
  return last;
}

std::vector<std::string> command_names(CLI::App& app) {
  std::vector<std::string> names;
  for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
  return names;
}

}  // namespace

// Never complains about the words: an unknown command gives the same empty text as none.
std::string chosen_command(CLI::App& app, const std::vector<std::string>& words) {
  auto first = words.begin();
  if (first != words.end() && *first == "help") ++first;
  const auto word = std::find_if_not(first, words.end(), is_option);
  if (word == words.end()) return "";
  const std::vector<std::string> commands = command_names(app);
  return std::find(commands.begin(), commands.end(), *word) == commands.end() ? "" : *word;
}

std::vector<std::string> prepared_words(CLI::App& app, std::vector<std::string> words) {
  // "help clean" becomes "clean --help", and "help" alone becomes "--help".
  if (!words.empty() && words.front() == "help") {
    words.erase(words.begin());
    words.emplace_back("--help");
  }
  const std::vector<std::string> commands = command_names(app);
  const auto command_word = std::find_if_not(words.begin(), words.end(), is_option);
  const std::size_t at = static_cast<std::size_t>(command_word - words.begin());
  check_options(app, words, 0, at);
  // Options without a command, such as --version, go on to the parser; only an empty command line
  // is refused here.
  if (at == words.size()) {
    if (words.empty()) throw CommandWordError("a command is required");
    return words;
  }
  const std::string& typed = words[at];
  if (std::find(commands.begin(), commands.end(), typed) == commands.end()) {
    throw CommandWordError(
        with_suggestion("unknown command '" + typed + "'", typed, commands, "'"));
  }
  // typed refers into words, and this call may insert words, so typed must not be used after it.
  check_options(*app.get_subcommand(typed), words, at + 1, words.size());
  return words;
}

}  // namespace vorlen::cli
