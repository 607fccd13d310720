#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "merge/merge_request.h"

namespace vorlen::cli {

// vorlen-logs merge LOG LOG... -o OUTPUT [options]
// One scene as everyone saw it: the logs of several characters and computers merged
// into one raw log, each line once, in time order.
class MergeCommand {
 public:
  explicit MergeCommand(CLI::App& app);
  bool chosen() const { return command_->parsed(); }
  int run() const;

 private:
  // The request the command line asks for; throws UsageError when it cannot mean one.
  MergeRequest request() const;

  CLI::App* command_;
  std::vector<std::string> logs_;
  std::string output_;
  std::vector<std::string> names_;    // LOG=NAME
  std::vector<std::string> offsets_;  // LOG=+HH:MM[:SS]
  std::int64_t tolerance_ = 3;
  bool json_ = false;
  bool force_ = false;
  bool quiet_ = false;
};

}  // namespace vorlen::cli
