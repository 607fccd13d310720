/*
 * Writes a bash completion script from the parser's own commands and options and from the cleaning
 * tables. bash_completion_script() visits each subcommand and gathers two sets of case branches:
 * one keyed by the option before the cursor, for its values, and one keyed by the command, for its
 * options and folders. It then places both inside a shell function, after the fixed helpers. The
 * parser must have all its commands registered before the call.
 */
#include "cli/completion_script.h"

#include <algorithm>
#include <map>
#include <vector>

#include "cleaning/format_table.h"
#include "cleaning/output_format.h"
#include "cli/option_lists.h"

namespace vorlen::cli {
namespace {

// Bash splits the result at blanks again, so no item may contain one.
std::string words(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
  return text;
}

std::vector<std::string> with_all_and_none(std::vector<std::string> items) {
  items.emplace_back("all");
  items.emplace_back("none");
  return items;
}

// What the value of an option can be, by the option's name: a list of items, a
// folder, or anything (no completion).
std::string value_case(const std::string& option) {
  static const std::map<std::string, std::vector<std::string>> lists = {
      {"--channels", with_all_and_none(channel_tokens())},
      {"--system", with_all_and_none(system_tokens())},
      {"--keep", with_all_and_none(keep_tokens())},
      {"--format", output_format_names()},
      {"--html-theme", html_theme_names()},
      {"--color", {"auto", "always", "never"}},
  };
  // The return in each branch ends the shell function, so the value of an option is never mixed
  // with option or command names.
  if (const auto list = lists.find(option); list != lists.end()) {
    return "    " + option + ") _vorlen_logs_list \"$cur\" " + words(list->second) +
           "; return ;;\n";
  }
  if (option == "--output-dir") return "    " + option + ") _vorlen_logs_dirs; return ;;\n";
  // With no candidates offered, the "-o default" of the complete line lets bash fall back to file
  // names.
  return "    " + option + ") return ;;\n";
}

struct CommandWords {
  std::vector<std::string> options;
  std::vector<std::string> with_value;
  bool folders = false;  // its arguments are folders
};

CommandWords command_words(const CLI::App& command) {
  CommandWords result;
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_positional()) {
      // The type name given at registration decides this: renaming "DIR" on a positional argument
      // would turn folder completion off.
      result.folders = result.folders || option->get_type_name() == "DIR";
      continue;
    }
    for (const std::string& name : option->get_lnames()) {
      result.options.push_back("--" + name);
      if (option->get_expected_min() > 0) result.with_value.push_back("--" + name);
    }
    for (const std::string& name : option->get_snames()) result.options.push_back("-" + name);
  }
  return result;
}

// For "a,b" the list helper splits off the item "b" and the head "a,", then offers "a,bcd" for the
// word bcd, because bash replaces the whole word. nospace leaves the cursor in place so that
// another comma can follow. The folder helper reads cur from the function that calls it, which
// bash's dynamic scoping allows.
const char* const helpers =
    R"(# Completes the last item of a comma-separated list, in any letter case.
_vorlen_logs_list() {
  local cur=$1 head= item word
  shift
  item=${cur##*,}
  [[ $cur == *,* ]] && head=${cur%,*},
  COMPREPLY=()
  for word in "$@"; do
    [[ ${word,,} == "${item,,}"* ]] && COMPREPLY+=("$head$word")
  done
  compopt -o nospace 2>/dev/null
}

_vorlen_logs_dirs() {
  compopt -o filenames 2>/dev/null
  COMPREPLY=($(compgen -d -- "$cur"))
}

)";

}  // namespace

std::string bash_completion_script(CLI::App& app) {
  std::vector<std::string> commands;
  std::string value_cases;
  std::string command_cases;
  std::vector<std::string> seen_values;
  for (const CLI::App* command : app.get_subcommands({})) {
    commands.push_back(command->get_name());
    const CommandWords found = command_words(*command);
    for (const std::string& option : found.with_value) {
      // Commands share options, and bash runs only the first matching branch, so one branch per
      // option is enough. An option of the same name therefore completes alike in each command.
      if (std::find(seen_values.begin(), seen_values.end(), option) != seen_values.end()) continue;
      seen_values.push_back(option);
      value_cases += value_case(option);
    }
    // Option names are offered only once a dash is typed. Otherwise a command with folder
    // arguments offers folders, and the others leave it to bash's file names.
    command_cases += "    " + command->get_name() + ")\n      if [[ $cur == -* ]]; then\n" +
                     "        COMPREPLY=($(compgen -W \"" + words(found.options) +
                     "\" -- \"$cur\"))\n      " +
                     (found.folders ? "else\n        _vorlen_logs_dirs\n      " : "") + "fi ;;\n";
  }
  const CommandWords top = command_words(app);
  // In "--format=te" bash sees three words, so prev is the equals sign and is replaced by the word
  // before it, --format. Right after "--format=" the current word is the equals sign itself and is
  // emptied. This has to happen before the case on prev.
  return "# bash completion for vorlen-logs, written at build time from its options and "
         "tables.\n" +
         std::string(helpers) +
         "_vorlen_logs() {\n"
         "  local cur=${COMP_WORDS[COMP_CWORD]} prev= command= i\n"
         "  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD-1]}\n"
         "  # --option=value: bash splits at the =\n"
         "  if [[ $cur == = ]]; then cur=; elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
         "    prev=${COMP_WORDS[COMP_CWORD-2]}; fi\n"
         "  case $prev in\n" +
         value_cases +
         "  esac\n"
         "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
         "    case ${COMP_WORDS[i]} in " +
         [&] {
           // Joins the names into a shell pattern such as "clean|clean-files|help"; the first word
           // that matches it is taken as the command.
           std::string pattern;
           for (const std::string& name : commands) pattern += (pattern.empty() ? "" : "|") + name;
           return pattern + "|help";
         }() +
         ") command=${COMP_WORDS[i]}; break ;; esac\n"
         "  done\n"
         "  case $command in\n"
         "    \"\") COMPREPLY=($(compgen -W \"" +
         words(commands) + " help " + words(top.options) +
         "\" -- \"$cur\")) ;;\n"
         "    help) COMPREPLY=($(compgen -W \"" +
         words(commands) + "\" -- \"$cur\")) ;;\n" + command_cases +
         "  esac\n"
         "}\n"
         "complete -o bashdefault -o default -F _vorlen_logs vorlen-logs\n";
}

}  // namespace vorlen::cli
