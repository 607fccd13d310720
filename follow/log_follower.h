#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cleaning/clean_file.h"
#include "cleaning/cleaning_options.h"
#include "platform/files.h"
#include "platform/folder_watcher.h"

namespace vorlen {

struct FollowOptions {
  std::filesystem::path log;
  CleaningOptions cleaning;
  // Clean what the log holds first; otherwise start at its end (at the start of its
  // last line when that has no end yet, so that the line shows whole once it has).
  bool from_start = false;
  // A log missing at the start is waited for; otherwise it is an error.
  bool wait_for_log = false;
  // Write the format's head first (an HTML page's); off when appending to an output
  // that has text already. The format's end is written when following stops.
  bool head = true;
  // The file the cleaned lines go to, never followed (it would feed itself).
  std::optional<platform::FileIdentity> output;
};

// Where the follower's results go, and who says when to stop.
class FollowSink {
 public:
  virtual ~FollowSink() = default;
  // The cleaned text of lines just completed, to be written (and flushed) at once.
  virtual void write(std::string_view text) = 0;
  // A word for the player: waiting for the log, the log replaced, truncated, removed.
  virtual void note(const std::string& message) = 0;
  // The log is open and following begins.
  virtual void following() {}
  // The counts of lines read and kept so far, after each piece of the log is read.
  virtual void counted(const LineCounts& /*counts*/) {}
  // Asked after each wait and between reads: true ends the following.
  virtual bool stopped() = 0;
};

// Follows a log as it grows, as tail -F does, until the sink says to stop: writes
// each new line, cleaned with the options, once its end has come (a line still
// without its end waits for it, and is not written when following stops). Waits on
// the watcher between looks, which wake() ends.
//
// When another file takes the log's path (replaced, or removed and created again) or
// the log gets shorter than what was read (truncated), the old file is read to its
// end first, a last line of it still without its end is written as a whole line, a
// note says so, and following goes on from the new file's start: no line seen is
// repeated or dropped. A removed log is waited for, with a note.
//
// Where an open file cannot be replaced or removed (Windows), the log is open only
// while it is read, never while waiting, so that the game and the player's backups
// are never blocked; there, what an old file got after its last read is gone with it.
//
// Throws FileError naming the file: the log missing at the start (unless waited
// for), not a regular file, the output itself, or a read that fails; and what the
// sink throws. Returns the counts of lines read and kept.
LineCounts follow_log(const FollowOptions& options, FollowSink& sink,
                      platform::FolderWatcher& watcher);

}  // namespace vorlen
