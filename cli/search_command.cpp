/*
 * Declares the search subcommand and carries it out. Parsing fills the members; run() then checks
 * that there is a text, builds SearchOptions through options(), and picks one of two printers as
 * the sink that search_paths() reports to. Wrong lists and times throw before the search starts or
 * anything is printed. Results go to standard output, the summary and messages to standard error,
 * and the exit code tells hits, no hits, failures and interruption apart.
 */
#include "cli/search_command.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "cleaning/line_filter.h"
#include "cli/cleaning_arguments.h"
#include "cli/command_words.h"
#include "cli/exit_codes.h"
#include "cli/option_values.h"
#include "cli/search_printers.h"
#include "platform/interrupts.h"
#include "platform/path_utf8.h"
#include "platform/terminal.h"
#include "search/search_run.h"

namespace vorlen::cli {
namespace {

// These follow grep, where 1 means that nothing was found, so failures need a code of their own. A
// script can then test for a hit by the exit code alone.
constexpr int exit_hits = 0;
constexpr int exit_no_hit = 1;
constexpr int exit_error = 2;

// Search has its own text because its codes differ from those that exit_codes_text() describes.
// Keep it in step with the constants above.
std::string search_exit_codes_text() {
  return "Exit codes:\n"
         "  0  lines were found\n"
         "  1  no line was found\n"
         "  2  a file could not be read (the message names it; the search went on), or the "
         "command line is wrong\n"
         "  130  stopped by Ctrl+C\n";
}

// The references are to members of SearchCommand. CLI11 keeps them and writes through them during
// parsing, long after this function has returned, so locals must not be passed here.
void add_filter_options(CLI::App& command, ListArguments& channels, ListArguments& system,
                        std::optional<std::string>& from, std::optional<std::string>& to) {
  command
      .add_option("--channels", channels,
                  "Search only these channels, separated by commas, as clean takes them "
                  "(default: every line)")
      ->type_name("LIST")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command
      .add_option("--system", system,
                  "Search only these system message categories, as clean takes them (default: "
                  "all of them)")
      ->type_name("LIST")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command
      .add_option("--from", from,
                  "Only lines from this time on, \"YYYY/MM/DD HH:MM[:SS]\" or \"YYYY/MM/DD\" (a "
                  "line without a timestamp goes with the line before it)")
      ->type_name("TIME");
  command.add_option("--to", to, "Only lines up to this time (inclusive; a date alone is the day)")
      ->type_name("TIME");
}

}  // namespace

SearchCommand::SearchCommand(CLI::App& app)
    : command_(app.add_subcommand(
          "search",
          "Find lines in logs, folders of logs and organised archives, by their text, "
          "channel, speaker and time")) {
  // The text and the paths share one list, because whether the first word is a text depends on -e,
  // which may come later on the command line. options() and paths() split the list after parsing.
  command_
      ->add_option("TEXT", words_,
                   "The text to find in the messages, whatever the case (\"\" finds every line), "
                   "then the logs or folders to search (default: the current folder)")
      ->type_name("[PATH...]");
  // Each -e takes exactly one value and repeats add up. An option bound to a vector would
  // otherwise go on taking words, and "-e lantern sorted" would make the path a second text.
  command_
      ->add_option("-e,--text", texts_,
                   "A text to find; repeated, a line holding any of them is found (every "
                   "argument is then a PATH)")
      ->type_name("TEXT")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command_->add_flag("-w,--word", whole_words_, "Find the text only as whole words");
  add_filter_options(*command_, channels_, system_, from_, to_);
  command_
      ->add_option("--speaker", speakers_,
                   "Only lines said by this character, any case; You, Vous and Du are the log's "
                   "own character; repeated, any of them")
      ->type_name("NAME")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command_
      ->add_option("--character", characters_,
                   "Only the logs of this character (the name in the file's name, as organise "
                   "files it); repeated, any of them")
      ->type_name("NAME")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  allow_whole_numbers(
      *command_->add_option("-C,--context", context_, "Show N lines before and after each hit")
           ->type_name("N"),
      0);
  allow_whole_numbers(
      *command_->add_option("-B,--before-context", before_, "Show N lines before each hit")
           ->type_name("N"),
      0);
  allow_whole_numbers(
      *command_->add_option("-A,--after-context", after_, "Show N lines after each hit")
           ->type_name("N"),
      0);
  allow_choices(*command_
                     ->add_option("--color", color_,
                                  "Highlight the hits: auto (on a terminal, unless NO_COLOR is "
                                  "set), always or never")
                     ->type_name("WHEN"),
                {"auto", "always", "never"});
  command_->add_flag("--json", json_,
                     "One JSON object a line for each hit: path, line, byte_offset, timestamp, "
                     "channel, speaker, character, text, matches and context");
  command_->add_flag("-l,--files-with-matches", files_with_hits_,
                     "List only the files that have hits");
  command_->add_flag("-c,--count", count_, "Print only the number of hits of each file");
  command_->add_flag("-q,--quiet", quiet_, "No summary and no progress on standard error");
  command_->footer(
      "Examples:\n"
      "  vorlen-logs search lantern ~/game/sorted\n"
      "  vorlen-logs search -w envoy --speaker Anna --from 2023/03/01 --to 2023/03/31 sorted\n"
      "  vorlen-logs search \"\" --channels TELL --speaker Bob -C 2 log_Anna.txt\n\n" +
      search_exit_codes_text());
}

std::vector<std::string> SearchCommand::paths() const {
  // Without -e the first word is the text and is left out; with -e every word is a path. words_
  // must not be empty when texts_ is, or the start would lie past the end; run() checks this
  // first. "lantern a b" gives a and b, "lantern" alone gives the current folder.
  std::vector<std::string> paths(words_.begin() + (texts_.empty() ? 1 : 0), words_.end());
  if (paths.empty()) paths.emplace_back(".");
  return paths;
}

SearchOptions SearchCommand::options() const {
  SearchOptions options;
  options.patterns = texts_;
  // front() relies on the same check in run().
  if (texts_.empty()) options.patterns.push_back(words_.front());
  options.whole_words = whole_words_;
  // With neither option, no channel tags are set. With only one of them the other selection stays
  // full, so --system alone still searches all other channels, and --channels alone keeps all
  // system categories.
  if (!channels_.empty() || !system_.empty()) {
    ChannelSelection channels;
    channels.fill(true);
    SystemSelection system;
    system.fill(true);
    if (!channels_.empty()) channels = parse_channel_list(channels_);
    if (!system_.empty()) system = parse_system_list(system_);
    options.channel_tags = build_tag_list(channels, system);
  }
  options.from = time_limit(from_, RangeEnd::from, "--from");
  options.to = time_limit(to_, RangeEnd::to, "--to");
  // Equal limits pass; only a start later than the end is refused, before any file is opened.
  if (options.from && options.to && *options.from > *options.to) {
    throw BadListError("--from " + *from_ + " is after --to " + *to_);
  }
  options.speakers = speakers_;
  options.characters = characters_;
  // The more specific option wins over -C, even with 0, which is why the members are optional. "-C
  // 3 -A 1" gives 3 lines before and 1 after; "-C 2 -B 0" gives none before and 2 after.
  options.before = before_.value_or(context_.value_or(0));
  options.after = after_.value_or(context_.value_or(0));
  // One hit is enough to list a file, so -l asks for no more. Both -l and -c print no lines, hence
  // count_only for either.
  if (files_with_hits_) options.hits_per_file = 1;
  options.count_only = files_with_hits_ || count_;
  return options;
}

bool SearchCommand::use_color() const {
  // An explicit always or never overrides both NO_COLOR and the kind of output.
  if (color_ != "auto") return color_ == "always";
  const char* no_color = std::getenv("NO_COLOR");
  // By the NO_COLOR convention a variable that is set but empty does not count.
  if (no_color != nullptr && *no_color != '\0') return false;
  return platform::standard_output_columns().has_value();  // a terminal
}

int SearchCommand::run() const {
  // This must stay ahead of options() and paths(), which take the first word unchecked when there
  // is no -e.
  if (words_.empty() && texts_.empty()) throw UsageError("search needs a TEXT to find");
  const SearchOptions search = options();
  std::vector<std::filesystem::path> paths;
  for (const std::string& path : this->paths()) paths.push_back(platform::path_from_utf8(path));

  // This has to come before the first output of the search, as the standard leaves its effect open
  // after that. C and C++ output are no longer kept in step, so results should go through
  // std::cout alone.
  std::ios::sync_with_stdio(false);
  // With both -l and -c, the listing of files wins.
  const SearchListing listing = files_with_hits_ ? SearchListing::files
                                : count_         ? SearchListing::counts
                                                 : SearchListing::lines;
  TextSearchPrinter text(std::cout, listing, use_color(), !quiet_);
  JsonSearchPrinter json(std::cout, search.before, search.after, !quiet_);
  // --json applies only to the listing of lines; with -l or -c the text printer is used all the
  // same. The casts give both branches the common base type that the conditional operator needs.
  CommandSearchSink& sink = json_ && listing == SearchListing::lines
                                ? static_cast<CommandSearchSink&>(json)
                                : static_cast<CommandSearchSink&>(text);
  // Set up before the search, so that Ctrl+C is seen through the sink's cancelled() and the code
  // below can still print the summary and return its own exit code.
  platform::catch_interrupts();
  const auto start = std::chrono::steady_clock::now();
  const SearchSummary summary = search_paths(paths, search, sink);
  std::cout.flush();
  sink.clear_progress();
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  if (!quiet_) {
    std::array<char, 160> figures{};
    // The casts match %llu whatever the width of the counters, and snprintf cuts the text at the
    // buffer's size. A megabyte is a million bytes here: 2,500,000 bytes print as 2.5 MB.
    std::snprintf(figures.data(), figures.size(),
                  "%llu hits in %llu of %llu files, %.1f MB in %.2f s",
                  static_cast<unsigned long long>(summary.hits),
                  static_cast<unsigned long long>(summary.files_with_hits),
                  static_cast<unsigned long long>(summary.files),
                  static_cast<double>(summary.bytes) / 1e6, seconds.count());
    std::cerr << "vorlen-logs: " << figures.data() << std::endl;
  }
  // The order ranks the outcomes: an interruption comes before a failed file, and a failed file
  // before the hits. A search with hits and one unreadable file therefore returns 2.
  if (summary.cancelled) {
    std::cerr << "vorlen-logs: interrupted" << std::endl;
    return exit_interrupted(platform::interrupt_requested());
  }
  if (summary.failed > 0) return exit_error;
  return summary.hits > 0 ? exit_hits : exit_no_hit;
}

}  // namespace vorlen::cli
