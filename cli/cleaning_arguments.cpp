/*
 * Declares the cleaning options shared by the commands and converts what was typed into
 * CleaningOptions. add_to() binds the fields to a parser, parsing fills them with raw text,
 * options() checks and converts them, and without_effect() compares the raw fields with the
 * converted result to find options that change nothing. The fields must still hold their defaults
 * when add_to() runs, because the help texts quote them. Most bad values end as a BadListError
 * from options() and not as a parser error.
 */
#include "cli/cleaning_arguments.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cleaning/channel_tables.h"
#include "cleaning/cleaning_flags.h"
#include "cleaning/format_table.h"
#include "cleaning/log_time.h"
#include "cleaning/output_format.h"
#include "cli/option_values.h"

namespace vorlen::cli {
namespace {

// Finds the row by the member it points to, not by its text, so the token can be renamed in the
// table alone. If the row goes missing, the exception comes while the parser is being built,
// whatever the command line says.
const CleaningFlag& replace_charname_flag() {
  for (const CleaningFlag& flag : cleaning_flags) {
    if (flag.value == &CleaningOptions::replace_charname) return flag;
  }
  throw std::logic_error("no replace_charname row in the flag table");
}

std::string spaced_list(const std::vector<std::string>& tokens) {
  std::string list;
  for (const std::string& token : tokens) list += (list.empty() ? "" : ", ") + token;
  return list;
}

// "text (default), bbcode, html or markdown".
std::string choices_text(const std::vector<std::string>& choices, std::string_view initial) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // With four choices the separators are a comma, a comma and then " or "; with two there is
    // only " or ". An initial value that matches no choice leaves the list without a "(default)"
    // mark.
    if (i > 0) text += i + 1 == choices.size() ? " or " : ", ";
    text += choices[i] + (choices[i] == initial ? " (default)" : "");
  }
  return text;
}

std::string list_help(const std::string& what, const std::vector<std::string>& tokens,
                      const std::string& initial) {
  return what + ", separated by commas: " + spaced_list(tokens) +
         "; or all, or none. Repeated, the lists add up. Default: " + initial;
}

// The --keep list adds to what is kept by default, as the window's toggles start.
std::string keep_help(const CleaningOptions& initial) {
  return "Parts of a line to keep besides the default (" + keep_list_text(initial) +
         "), separated by commas: " + spaced_list(keep_tokens()) +
         "; or all. none drops what is kept before it, the default too: none,original " +
         "keeps the original text in place of the translated one. Repeated, the lists add up";
}

// The defaults named in these texts are read from the arguments themselves, so a changed field
// initialiser shows up in the help without an edit here.
void add_scene_options(CLI::App& command, CleaningArguments& arguments) {
  allow_choices(*command
                     .add_option("--format", arguments.format,
                                 "How the kept lines are written: " +
                                     choices_text(output_format_names(), arguments.format) +
                                     ", in any case. The output file keeps the name given "
                                     "(clean-files: each input's own name)")
                     ->type_name("FORMAT"),
                output_format_names());
  allow_choices(*command
                     .add_option("--html-theme", arguments.html_theme,
                                 "The background of an html page: " +
                                     choices_text(html_theme_names(), arguments.html_theme))
                     ->type_name("THEME"),
                html_theme_names());
  command
      .add_option("--from", arguments.from,
                  "Keep only lines from this time on, \"YYYY/MM/DD HH:MM[:SS]\" (a line without "
                  "a timestamp goes with the line before it)")
      ->type_name("TIME");
  command.add_option("--to", arguments.to, "Keep only lines up to this time (inclusive)")
      ->type_name("TIME");
  // expected(1) lets each occurrence take a single word, so in "--contains text INPUT" the file
  // name is left for the positional argument. TakeAll gathers the repeats, and it also keeps the
  // option out of the "given twice" refusal in command_words.cpp, which covers only options with
  // the Throw policy.
  command
      .add_option("--contains", arguments.contains,
                  "Keep only lines whose message holds this text, whatever the case; repeated, "
                  "a line holding any of them is kept")
      ->type_name("TEXT")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// The two styles are spelled out here and options() compares with "color" literally, so a new
// style needs a change in both places.
void add_speaker_options(CLI::App& command, CleaningArguments& arguments) {
  allow_choices(*command
                     .add_option("--speakers", arguments.speakers,
                                 "How speakers' names are written: plain (default) or color, each "
                                 "speaker in a colour of its own (bbcode, html; markdown writes "
                                 "them in bold), the character's own in bold, emotes in italics")
                     ->type_name("STYLE"),
                {"plain", "color"});
  command.add_flag("--anonymise", arguments.anonymise,
                   "Write every other speaker as Player 1, Player 2 ... in the order they first "
                   "speak, wherever the name stands as a word");
  command
      .add_option("--alias", arguments.aliases,
                  "Write NAME as ALIAS wherever it stands as a word, whatever its case; "
                  "repeated for several names; wins over --anonymise")
      ->type_name("NAME=ALIAS")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

NameAlias name_alias(const std::string& text) {
  // The first equals sign splits the text: "Anna=B=C" gives the name Anna and the alias "B=C".
  // "Anna=" is accepted with an empty alias, while "=B" is refused for want of a name.
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw BadListError("--alias " + text + ": write NAME=ALIAS");
  }
  return {text.substr(0, equals), text.substr(equals + 1)};
}

}  // namespace

std::optional<LogTime> time_limit(const std::optional<std::string>& text, RangeEnd end,
                                  const std::string& option) {
  // "--from=" arrives as an empty text and means no limit, the same as leaving the option out.
  if (!text || text->empty()) return std::nullopt;
  const std::optional<LogTime> time = parse_time_limit(*text, end);
  if (!time) {
    throw BadListError(option + " " + *text +
                       ": not a time; write YYYY/MM/DD HH:MM[:SS] or YYYY/MM/DD");
  }
  return time;
}

void CleaningArguments::add_to(CLI::App& command) {
  // Used for the help texts only; options() starts from its own call of initial(), so both show
  // the same defaults.
  const CleaningOptions initial = CleaningOptions::initial();
  command
      .add_option(
          "--channels", channels,
          list_help("Channels to keep", channel_tokens(), channel_list_text(initial.chan_toggle)) +
              " (none keeps every line)")
      ->type_name("LIST")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command
      .add_option("--system", system,
                  list_help("System message categories kept while SYSTEM is among the channels "
                            "(--help-categories describes them)",
                            system_tokens(), system_list_text(initial.sys_toggle)))
      ->type_name("LIST")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command.add_option("--keep", keep, keep_help(initial))
      ->type_name("LIST")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  // The option's name comes from the flag table, so the command line and the table cannot drift
  // apart.
  command.add_flag("--" + std::string(replace_charname_flag().token), replace_charname,
                   "Write the character's name in place of You, Vous or Du");
  // The field is an optional so that an empty name can be told from no name at all;
  // without_effect() warns about either when names are not replaced.
  command
      .add_option("--name", name,
                  "The character's name, for --replace-charname (default: the name in the "
                  "input's file name, after log_; --name= gives an empty name)")
      ->type_name("NAME");
  command.add_flag("--force", force,
                   "Replace an output file that looks like a chat log (by default it is left "
                   "as it is, with exit code 1)");
  add_scene_options(command, *this);
  add_speaker_options(command, *this);
  // Throwing CLI::Success leaves the parser with exit code 0, so the list can be asked for without
  // the command itself being run.
  command.add_flag_callback(
      "--help-categories",
      [] {
        std::cout << categories_text();
        throw CLI::Success();
      },
      "List the system message categories with their descriptions and exit");
}

// Starts from the initial selection and overwrites only what was given. The name is left for the
// caller to fill in, since it may differ from file to file.
CleaningOptions CleaningArguments::options() const {
  CleaningOptions options = CleaningOptions::initial();
  // A channel or system list that was given replaces the initial selection as a whole, whereas the
  // keep list below is applied on top of it.
  if (!channels.empty()) options.chan_toggle = parse_channel_list(channels);
  if (!system.empty()) options.sys_toggle = parse_system_list(system);
  if (!keep.empty()) apply_keep_list(keep, options);
  options.replace_charname = replace_charname;
  // An unknown name gives no value and falls back to the field's default format or theme instead
  // of failing.
  options.output.format = parse_output_format(format).value_or(OutputFormat::text);
  options.output.html_theme = parse_html_theme(html_theme).value_or(HtmlTheme::light);
  // Must stay below apply_keep_list(), which may change the options this copies from.
  options.output.colors = options.keep_color;
  options.scene.from = time_limit(from, RangeEnd::from, "--from");
  options.scene.to = time_limit(to, RangeEnd::to, "--to");
  // Every message holds the empty text, so letting one through would make the filter keep all
  // lines.
  for (const std::string& text : contains) {
    if (!text.empty()) options.scene.contains.push_back(text);
  }
  options.output.speakers = speakers == "color" ? SpeakerStyle::color : SpeakerStyle::plain;
  options.names.anonymise = anonymise;
  for (const std::string& alias : aliases) options.names.aliases.push_back(name_alias(alias));
  // Compares the parsed times, not the texts. Equal limits pass, since a range may cover a single
  // moment. A parsed limit exists only where its text was given, so from and to can be
  // dereferenced for the message.
  if (options.scene.from && options.scene.to && *options.scene.from > *options.scene.to) {
    throw BadListError("--from " + *from + " is after --to " + *to + "; nothing was written");
  }
  return options;
}

// Expects the options converted from these same arguments. The result is advice only: nothing here
// stops the run.
std::vector<std::string> CleaningArguments::without_effect(const CleaningOptions& options) const {
  std::vector<std::string> warnings;
  if (!system.empty() && !options.chan_toggle[system_channel_index]) {
    warnings.emplace_back("--system has no effect: SYSTEM is not among the channels kept");
  }
  // Looks at the value and not at whether the option was typed, so an explicit "--html-theme
  // light" draws no warning. The same goes for "--speakers plain" below.
  if (options.output.html_theme != HtmlTheme::light &&
      options.output.format != OutputFormat::html) {
    warnings.emplace_back("--html-theme has no effect without --format html");
  }
  if (options.output.speakers != SpeakerStyle::plain &&
      options.output.format == OutputFormat::text) {
    warnings.emplace_back("--speakers has no effect on --format text");
  }
  if (name && !options.replace_charname) {
    warnings.emplace_back("--name has no effect without --replace-charname");
  }
  return warnings;
}

void warn_about(const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) {
    std::cerr << "vorlen-logs: warning: " << warning << '\n';
  }
}

// Two passes over the table: the first finds the longest code, the second pads each code to two
// columns beyond it. With a longest code of 6 characters, a code of 4 gets 4 spaces. Both passes
// must read the same table, or the unsigned subtraction could wrap around.
std::string categories_text() {
  std::size_t width = 0;
  for (const SystemCategory& category : system_info_categories) {
    width = std::max(width, category.code.size());
  }
  std::string text;
  for (const SystemCategory& category : system_info_categories) {
    text += std::string(category.code) + std::string(width + 2 - category.code.size(), ' ') +
            std::string(category.description) + '\n';
  }
  return text;
}

}  // namespace vorlen::cli
