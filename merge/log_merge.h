#pragma once

#include <filesystem>

#include "cleaning/clean_file.h"
#include "merge/merge_request.h"
#include "platform/files.h"

namespace vorlen {

// Merges several logs into one raw log that holds every line of them once, in time
// order: each log's times set to the first log's clock by its offset (given, or found
// from the messages it shares with the first), the lines of one log in their own
// order, a line without a timestamp with the line it continues. Copies of one line
// (two logs of one character) and of one message (two characters' logs) are written
// once, the copy told in the third person first; in a merge of several characters a
// first-person line that no other log told is written in the third person.
//
// Memory holds each log's current line, the lines within the tolerance of the
// latest, and the offset samples (the first offset_sample_lines chat lines of each log,
// as hashes and times); never a whole log.
//
// The output is written as clean_file writes one: refused when it is one of the logs
// or, unless observer->replace_raw_log says so, when it holds a raw chat log, and
// replaced only once the whole merge is written. A log that cannot be read, a folder,
// and a file that is no chat log (NUL bytes, no line of the game's) are refused before
// anything is written. The observer is asked between lines whether to stop.
MergeResult merge_logs(const MergeRequest& request, const std::filesystem::path& output,
                       CleanRunObserver* observer = nullptr);

// The same into an output already open (standard output), written as it comes.
MergeResult merge_logs_into(const MergeRequest& request, platform::FileHandle& output,
                            CleanRunObserver* observer = nullptr);

}  // namespace vorlen
