/*
 * Runs the "clean" subcommand: the constructor binds the command line to members, and run() turns
 * them into options, cleans one log and returns the exit code. The options are completed first,
 * with the character's name and then the scene, so a usage error or a refused scene ends the run
 * before any cleaning starts. clean() then picks the route that fits the two ends, files or
 * standard streams, and every route gives a CleanResult that run() reports in one place.
 */
#include "cli/clean_command.h"

#include <filesystem>
#include <iostream>

#include "batch/charname_from_file.h"
#include "cleaning/clean_file.h"
#include "cli/command_words.h"
#include "cli/exit_codes.h"
#include "cli/progress_line.h"
#include "cli/run_observer.h"
#include "platform/files.h"
#include "platform/interrupts.h"
#include "platform/path_utf8.h"

namespace vorlen::cli {
namespace {

// Opens the input ("-": standard input) and cleans it into the output ("-": standard
// output, written as it comes; a file: replaced once the whole log is cleaned).
CleanResult clean(const std::string& input, const std::string& output,
                  const CleaningOptions& options, CleanRunObserver& observer) {
  // With two files, clean_file() gets the paths; everything below has a standard stream on at
  // least one side.
  if (input != standard_stream && output != standard_stream) {
    return clean_file(platform::path_from_utf8(input), platform::path_from_utf8(output), options,
                      &observer);
  }
  platform::FileHandle file;
  platform::FileInfo info;
  try {
    file = input == standard_stream ? platform::standard_input()
                                    : platform::open_input(platform::path_from_utf8(input));
    // Standard input is not asked for its file information, so info keeps its defaults.
    if (input != standard_stream) info = file.info();
  } catch (const FileError& error) {
    // A failed open becomes a failed result instead of an exception, so run() reports it the same
    // way as a failure during cleaning.
    CleanResult result;
    result.end = CleanEnd::failed;
    result.error = error;
    return result;
  }
  FileSource source(file, info.kind == platform::FileKind::regular);
  // Standard input has no path or identity to give, so it goes by a fixed name and an empty
  // identity.
  const CleanInput from{source, input == standard_stream ? "standard input" : input,
                        input == standard_stream ? std::nullopt : std::optional(info.identity),
                        info.size};
  // The input can only be standard input here, since two files were dealt with above.
  if (output != standard_stream) {
    return clean_source(from, platform::path_from_utf8(output), options, &observer);
  }
  platform::FileHandle out = platform::standard_output();
  return clean_to_handle(from, out, options, &observer);
}

}  // namespace

// The parser writes into this object's members when it runs, after the constructor has returned,
// so the object must outlive the parsing and stay where it is.
CleanCommand::CleanCommand(CLI::App& app)
    : command_(app.add_subcommand("clean", "Clean one log into one output file")) {
  command_->add_option("INPUT", input_, "The log to read; - reads standard input")
      ->required()
      ->type_name("FILE");
  command_
      ->add_option("OUTPUT", output_,
                   "The file to write (created, or replaced once the whole log is cleaned); - "
                   "writes to standard output, and the status line then goes to standard error")
      ->required()
      ->type_name("FILE");
  cleaning_.add_to(*command_);
  scene_.add_to(*command_);
  command_->add_flag("-q,--quiet", quiet_, "Print nothing but errors and warnings");
  command_->footer(
      "Examples:\n"
      "  vorlen-logs clean log_Anna.txt anna.txt\n"
      "  vorlen-logs clean log_Anna.txt out.txt --channels \"SAY, TELL\" --keep timestamp\n"
      "  vorlen-logs clean log_Anna.txt anna.txt --replace-charname --channels all\n"
      "  vorlen-logs clean log_Anna.txt - --format bbcode --from \"2023/01/15 21:00\" | less\n"
      "  vorlen-logs clean log_Anna.txt scene.html --format html --keep color --contains Anna\n"
      "  vorlen-logs clean log_Anna.txt scene.txt --format bbcode --scene 3 --speakers color\n\n" +
      exit_codes_text());
}

int CleanCommand::run() const {
  CleaningOptions options = cleaning_.options();
  warn_about(cleaning_.without_effect(options));
  std::optional<std::string> name = cleaning_.name;
  // A name given with --name wins; otherwise only the last part of the path is looked at, so
  // directory names play no role. Standard input has no file name to take one from.
  if (!name && input_ != standard_stream) {
    name = charname_from_file_name(
        platform::path_to_utf8(platform::path_from_utf8(input_).filename()));
  }
  // Without a name there is nothing to write in place of "You", so the run stops here rather than
  // clean without the replacement.
  if (!name && options.replace_charname) {
    throw UsageError("--replace-charname needs --name: the input's file name holds no log_NAME");
  }
  // An empty charname stands for a name that is not known.
  options.charname = name.value_or("");
  // Comes after charname is set, so that the scene step gets the options complete. A value
  // returned is the exit code to end with.
  if (const std::optional<int> refused = narrow_to_scene(scene_, input_, options)) return *refused;

  platform::catch_interrupts();
  // Standard error takes the status line when the result goes to standard output.
  ProgressLine progress_line(!quiet_);
  ProgressRunObserver observer(cleaning_.force, "", progress_line);
  const CleanResult result = clean(input_, output_, options, observer);
  // The progress line goes before the error or status text is printed, so that the two do not mix
  // on the terminal.
  progress_line.clear();
  if (!result.ok()) return report_unfinished(result, platform::path_from_utf8(output_));
  if (!quiet_) {
    (output_ == standard_stream ? std::cerr : std::cout)
        << processing_done_text(result.counts) << '\n';
  }
  return exit_ok;
}

}  // namespace vorlen::cli
