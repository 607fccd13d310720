/*
 * Turns the command line of merge into a MergeRequest, runs the merge and reports on it. The
 * constructor binds the options to the members, which CLI11 fills while it parses, so run()
 * belongs after parsing. run() has request() build and check everything first, so a wrong command
 * line ends before an output is opened. The merge then goes to standard output or to the named
 * file. Reports and warnings go to standard error, which keeps them out of a merged log sent
 * through a pipe.
 */
#include "cli/merge_command.h"

#include <iostream>
#include <optional>

#include "batch/charname_from_file.h"
#include "cli/command_words.h"
#include "cli/exit_codes.h"
#include "cli/merge_report.h"
#include "cli/option_values.h"
#include "cli/progress_line.h"
#include "cli/run_observer.h"
#include "merge/log_merge.h"
#include "merge/merge_report.h"
#include "merge/offset_text.h"
#include "platform/interrupts.h"
#include "platform/path_utf8.h"

namespace vorlen::cli {
namespace {

// One day in seconds, the largest value --tolerance takes.
constexpr std::uint64_t max_tolerance_seconds = 86400;

// The folders are dropped by the platform's own path rules: "logs/log_Anna.txt" gives
// "log_Anna.txt".
std::string log_file_name(const std::string& log) {
  return platform::path_to_utf8(platform::path_from_utf8(log).filename());
}

// The logs that LOG of "LOG=VALUE" names: those given as LOG, or else those whose
// file name is LOG. Throws UsageError when it names none.
std::vector<std::size_t> logs_named(const std::string& log, const std::vector<std::string>& logs,
                                    const std::string& option) {
  std::vector<std::size_t> named;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    // A log given twice matches at both positions, so the value reaches both entries.
    if (logs[i] == log) named.push_back(i);
  }
  for (std::size_t i = 0; i < logs.size() && named.empty(); ++i) {
    if (log_file_name(logs[i]) == log) named.push_back(i);
  }
  if (named.empty()) {
    throw UsageError(option + " " + log + "=...: names none of the logs to merge");
  }
  return named;
}

// Calls set(log, value) for each log that each "LOG=VALUE" names.
template <typename Set>
void assign_by_log(const std::vector<std::string>& pairs, const std::vector<std::string>& logs,
                   const std::string& option, Set set) {
  for (const std::string& pair : pairs) {
    // The last '=' divides the pair, so a log's path may hold one but a value may not:
    // "a=b.txt=Bob" gives the log "a=b.txt" and the value "Bob". A pair without '=' or with
    // nothing before it is refused; an empty value passes here and is left to set.
    const std::size_t equals = pair.rfind('=');
    if (equals == std::string::npos || equals == 0) {
      throw UsageError(option + " " + pair + ": give LOG=VALUE");
    }
    for (const std::size_t log : logs_named(pair.substr(0, equals), logs, option)) {
      set(log, pair.substr(equals + 1));
    }
  }
}

// The merge's warnings, with the option that sets an offset not found.
std::vector<std::string> warnings_of(const MergeResult& result) {
  std::vector<std::string> warnings;
  for (const MergeWarning& warning : merge_warnings(result)) {
    // warning.log is a position in result.logs; the label found there stands as LOG in the option
    // that the hint proposes.
    const std::string& log = result.logs[warning.log].label;
    warnings.push_back(warning.text +
                       (warning.offset_not_found ? " (--offset " + log + "=+HH:MM sets it)" : ""));
  }
  return warnings;
}

}  // namespace

// CLI11 keeps references to the members handed to add_option and add_flag, so the object must not
// be moved or destroyed before parsing is over.
MergeCommand::MergeCommand(CLI::App& app)
    : command_(app.add_subcommand(
          "merge",
          "Merge the logs of several characters or computers into one log, each line once, "
          "in time order")) {
  // At least two logs; the -1 leaves the number open upwards, and request() sets the limit with
  // max_merge_logs.
  command_->add_option("LOG", logs_, "The logs to merge; the first one's clock is the merge's")
      ->required()
      ->expected(2, -1)
      ->type_name("FILE");
  command_
      ->add_option("-o,--output", output_,
                   "The log to write (created, or replaced once the whole merge is written); - "
                   "writes to standard output")
      ->required()
      ->type_name("FILE");
  // A vector option would otherwise take several values in a row, and a LOG written after --name
  // LOG=NAME would be taken for another name. With expected(1) each --name takes one value, and
  // TakeAll gathers those of repeated options.
  command_
      ->add_option("--name", names_,
                   "The character of a log, as LOG=NAME (default: the name in its file name, "
                   "after log_); LOG is the log as given or its file name")
      ->type_name("LOG=NAME")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command_
      ->add_option("--offset", offsets_,
                   "The offset added to a log's times to set them to the first log's clock, as "
                   "LOG=+HH:MM or LOG=-HH:MM:SS (default: found from the messages it shares with "
                   "the first log)")
      ->type_name("LOG=OFFSET")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  allow_whole_numbers(
      *command_
           ->add_option("--tolerance", tolerance_,
                        "Seconds two characters' copies of one message may lie apart (default 3)")
           ->type_name("SECONDS"),
      0, max_tolerance_seconds);
  command_->add_flag("--json", json_, "Print the report as one JSON object");
  command_->add_flag("--force", force_, "Replace an output file that holds a raw chat log");
  command_->add_flag("-q,--quiet", quiet_, "Print nothing but errors and warnings");
  command_->footer(
      "The report, on standard error, gives each log's character, the offset used, the "
      "lines read and written and the duplicates dropped.\n\n"
      "Examples:\n"
      "  vorlen-logs merge log_Anna.txt log_Bob.txt -o evening.txt\n"
      "  vorlen-logs merge log_Anna_pc1.txt log_Anna_pc2.txt -o log_Anna_all.txt\n"
      "  vorlen-logs merge log_Anna.txt bob.txt --name bob.txt=Bob -o evening.txt\n"
      "  vorlen-logs merge log_Anna.txt log_Bob.txt --offset log_Bob.txt=-03:00 -o -\n"
      "  vorlen-logs merge log_Anna.txt log_Bob.txt -o - | vorlen-logs clean - out.txt\n\n" +
      exit_codes_text());
}

MergeRequest MergeCommand::request() const {
  MergeRequest request;
  request.tolerance_seconds = tolerance_;
  if (logs_.size() > max_merge_logs) {
    throw UsageError("merge takes at most " + std::to_string(max_merge_logs) + " logs at once");
  }
  // request.logs gets the order of logs_, so that a position found by logs_named fits both lists.
  for (const std::string& log : logs_) {
    if (log == standard_stream) throw UsageError("merge reads files, not standard input");
    request.logs.push_back({platform::path_from_utf8(log), log,
                            charname_from_file_name(log_file_name(log)).value_or(""),
                            std::nullopt});
  }
  // Pairs are applied in the order given, so the last --name for a log wins over earlier ones and
  // over the name from its file name.
  assign_by_log(names_, logs_, "--name", [&](std::size_t log, const std::string& name) {
    if (name.empty()) throw UsageError("--name " + logs_[log] + "=: the name is empty");
    request.logs[log].character = name;
  });
  assign_by_log(offsets_, logs_, "--offset", [&](std::size_t log, const std::string& text) {
    request.logs[log].offset = parse_offset(text);
    if (!request.logs[log].offset) {
      throw UsageError("--offset " + logs_[log] + "=" + text +
                       ": not an offset; write it as +HH:MM or -HH:MM:SS");
    }
  });
  // This check has to follow the --name pairs: bob.txt yields no name by itself and is accepted
  // only because --name bob.txt=Bob has filled it in by now.
  for (const MergeLog& log : request.logs) {
    if (log.character.empty()) {
      throw UsageError(log.label + ": its file name holds no log_NAME; give --name " + log.label +
                       "=NAME");
    }
  }
  return request;
}

int MergeCommand::run() const {
  MergeRequest request;
  try {
    request = this->request();
  } catch (const UsageError& error) {
    return usage_error(error.what(), command_->get_name());
  }
  platform::catch_interrupts();
  const bool to_standard_output = output_ == standard_stream;
  ProgressLine progress_line(!quiet_ && !json_);
  ProgressRunObserver observer(force_, "", progress_line);
  MergeResult result;
  if (to_standard_output) {
    platform::FileHandle out = platform::standard_output();
    result = merge_logs_into(request, out, &observer);
  } else {
    result = merge_logs(request, platform::path_from_utf8(output_), &observer);
  }
  // Cleared before the result is looked at, so that an error message starts on a clean line just
  // as a report does.
  progress_line.clear();
  if (!result.run.ok()) return report_unfinished(result.run, platform::path_from_utf8(output_));
  const std::vector<std::string> warnings = warnings_of(result);
  const std::string output = to_standard_output ? "standard output" : output_;
  // --json takes precedence over --quiet: the object is printed even when both are given, and it
  // carries the warnings that would otherwise be lines of their own.
  if (json_) {
    std::cerr << merge_report_json(result, output, warnings) << std::flush;
    return exit_ok;
  }
  for (const std::string& warning : warnings) {
    std::cerr << "vorlen-logs: warning: " << warning << '\n';
  }
  if (!quiet_) std::cerr << merge_report_text(result, output) << std::flush;
  return exit_ok;
}

}  // namespace vorlen::cli
