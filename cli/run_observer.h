#pragma once

#include <filesystem>
#include <string>

#include "cleaning/clean_file.h"
#include "platform/interrupts.h"

namespace vorlen::cli {

// What the command line answers a cleaning run: stop when Ctrl+C or a polite kill
// came (platform::catch_interrupts), and replace a raw chat log only with --force.
class CommandRunObserver : public CleanRunObserver {
 public:
  explicit CommandRunObserver(bool force) : force_(force) {}
  bool cancelled() override { return platform::interrupt_requested() != 0; }
  bool replace_raw_log(const std::filesystem::path& /*output*/) override { return force_; }

 private:
  bool force_;
};

class ProgressLine;

// The run's share done, from the bytes read against the input's size: "41%", after
// a prefix such as "file 1 of 3: ". An empty input is done at once.
std::string progress_text(const std::string& prefix, const CleanProgress& progress);

// The command line's observer that also shows, on a terminal, how far the run has got.
class ProgressRunObserver : public CommandRunObserver {
 public:
  ProgressRunObserver(bool force, std::string prefix, ProgressLine& line)
      : CommandRunObserver(force), prefix_(std::move(prefix)), line_(line) {}
  void started() override;
  void progress(const CleanProgress& progress) override;

 private:
  std::string prefix_;
  ProgressLine& line_;
};

// The message and exit code for a run that ended without cleaning: failed, stopped
// by a signal, or refused because the output is a raw log. Prints to standard error.
int report_unfinished(const CleanResult& result, const std::filesystem::path& output);

}  // namespace vorlen::cli
