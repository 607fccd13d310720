#include "cli/follow_command.h"

#include <iostream>

#include "batch/charname_from_file.h"
#include "cleaning/raw_log.h"
#include "cli/command_words.h"
#include "cli/exit_codes.h"
#include "follow/log_follower.h"
#include "platform/interrupts.h"
#include "platform/path_utf8.h"

namespace vorlen::cli {
namespace {

namespace fs = std::filesystem;

// The output, opened to append to: a regular file (created when missing; through a
// link, the file it points to), or written directly (standard output, a pipe, a
// device). A raw chat log is refused unless forced.
platform::FileHandle open_output(const std::string& output, bool force) {
  if (output == standard_stream) return platform::standard_output();
  const fs::path path = platform::path_from_utf8(output);
  const std::optional<platform::FileInfo> existing = platform::file_info(path);
  if (!existing || existing->kind == platform::FileKind::regular) {
    if (existing && !force && looks_like_raw_log(path)) {
      throw FileError(output,
                      "looks like a chat log, not a cleaned file; it was left as it is (--force "
                      "appends to it)");
    }
    return std::move(*platform::open_for_append(platform::resolve_links(path), false));
  }
  if (existing->kind == platform::FileKind::directory) {
    throw FileError(output, "is a folder; name a file to write into");
  }
  return platform::open_output(path);
}

// Refuses a log that is no regular file, or is missing and not to be waited for,
// before any output is created; false when it is missing.
bool check_log(const fs::path& log, bool wait) {
  if (platform::file_info(log)) {
    platform::open_input(log);
    return true;
  }
  if (!wait) throw FileError(platform::path_to_utf8(log), "does not exist (--wait waits for it)");
  return false;
}

// What a run started on a terminal says first: what it follows and how it ends.
std::string following_text(const std::string& log, const std::string& output) {
  const std::string into = output == standard_stream ? "" : " into " + output;
  return "following " + log + into + "; Ctrl+C stops";
}

// Writes each piece at once, and stops on Ctrl+C or a polite kill.
class CommandFollowSink : public FollowSink {
 public:
  explicit CommandFollowSink(platform::FileHandle& output) : output_(output) {}
  void write(std::string_view text) override { output_.write_all(text.data(), text.size()); }
  void note(const std::string& message) override {
    std::cerr << "vorlen-logs: " << message << std::endl;
  }
  bool stopped() override { return platform::interrupt_requested() != 0; }

 private:
  platform::FileHandle& output_;
};

}  // namespace

FollowCommand::FollowCommand(CLI::App& app)
    : command_(app.add_subcommand(
          "follow", "Clean each new line of a log as the game writes it, until Ctrl+C")) {
  command_->add_option("LOG", log_, "The log to follow")->required()->type_name("FILE");
  command_
      ->add_option("OUTPUT", output_,
                   "The file to append the cleaned lines to (created when missing); - or "
                   "nothing writes to standard output")
      ->type_name("FILE");
  cleaning_.add_to(*command_);
  command_->add_flag("--from-start", from_start_,
                     "First clean what the log holds, then follow it (default: start at its end)");
  command_->add_flag("--wait", wait_, "Wait for a log that does not exist yet");
  command_->footer(
      "The output gets each line as soon as the log has it whole; when the log is replaced, "
      "truncated or removed and created again, following goes on from the new file's start "
      "and says so. Ctrl+C ends it, with every whole line written.\n\n"
      "Examples:\n"
      "  vorlen-logs follow log_Anna.txt --channels \"SAY, EMOTES\"\n"
      "  vorlen-logs follow log_Anna.txt scene.txt --from-start --from \"2023/01/15 21:00\"\n\n" +
      exit_codes_text());
}

int FollowCommand::run() const {
  FollowOptions follow;
  follow.cleaning = cleaning_.options();
  warn_about(cleaning_.without_effect(follow.cleaning));
  follow.log = platform::path_from_utf8(log_);
  const std::optional<std::string> name =
      cleaning_.name ? cleaning_.name
                     : charname_from_file_name(platform::path_to_utf8(follow.log.filename()));
  if (!name && follow.cleaning.replace_charname) {
    throw UsageError("--replace-charname needs --name: the log's file name holds no log_NAME");
  }
  follow.cleaning.charname = name.value_or("");
  follow.from_start = from_start_;
  follow.wait_for_log = wait_;
  platform::catch_interrupts();
  try {
    // A log that comes after the start is new: all of it is read.
    if (!check_log(follow.log, wait_)) follow.from_start = true;
    platform::FileHandle output = open_output(output_, cleaning_.force);
    const platform::FileInfo info = output.info();
    if (info.kind == platform::FileKind::regular) {
      follow.output = info.identity;
      follow.head = info.size == 0;
    }
    if (platform::standard_error_is_terminal()) {
      std::cerr << "vorlen-logs: " << following_text(log_, output_) << std::endl;
    }
    CommandFollowSink sink(output);
    platform::FolderWatcher watcher;
    follow_log(follow, sink, watcher);
    output.close();
  } catch (const FileError& error) {
    std::cerr << "vorlen-logs: " << error.what() << std::endl;
    return exit_run_error;
  }
  return exit_ok;
}

}  // namespace vorlen::cli
