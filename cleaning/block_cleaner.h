#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaning/cleaning_options.h"
#include "cleaning/line_cleaner.h"
#include "cleaning/line_formatter.h"
#include "cleaning/log_files.h"
#include "cleaning/message_filter.h"
#include "cleaning/ordered_blocks.h"
#include "cleaning/scene_filter.h"
#include "cleaning/speaker_pass.h"

namespace vorlen {

// The formatting options of a cleaning run.
FormatOptions format_of(const CleaningOptions& options);

// Who speaks, for a cleaner of blocks when speakers are shown or names hidden: every
// speaker of the log met on a first reading (notes as SpeakerFinder writes them), or
// none met yet, when a log read once learns its speakers as the lines come, which
// then must all be given to one cleaner in the log's order.
struct BlockSpeakers {
  const std::vector<std::string>* met = nullptr;
};

// One thread's part of a cleaning run: the filters, the cleaner and the formatter,
// with their scratch space, cleaning the blocks of lines it is given.
class BlockCleaner {
 public:
  // speakers: empty when speakers are neither shown nor hidden. limit: a block stops
  // after this many kept lines, and notes where each ended (0: no limit).
  BlockCleaner(const CleaningOptions& options, SceneFilter scene,
               std::optional<BlockSpeakers> speakers, std::uint64_t limit);

  // Cleans the block's input into its output, its counts and, with a limit, its
  // kept lines' ends. The filters go on after the block's message head.
  void clean(WorkBlock& block);

 private:
  // Whether the line is kept; the filters see every line, in order.
  bool keeps(const LogLine& line);
  // Appends the line the filters have just kept, cleaned and formatted, to out.
  void append(const LogLine& line, std::string& out);
  // The line just kept, with what the filter found of its header.
  CleanerLine filtered(const LogLine& line) const {
    return {line.text, line.has_line_end, filter_.line_has_header()};
  }

  MessageFilter filter_;
  SceneFilter scene_;
  LineCleaner cleaner_;
  std::unique_ptr<LineFormatter> formatter_;
  std::optional<SpeakerPass> speakers_;
  std::uint64_t limit_;
  std::string work_;
  std::string cleaned_;
  std::string spoken_;  // with speakers
};

}  // namespace vorlen
