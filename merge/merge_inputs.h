#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cleaning/log_files.h"
#include "merge/merge_request.h"
#include "platform/files.h"

namespace vorlen {

// A log of a merge, open and checked.
struct MergeInput {
  std::unique_ptr<platform::FileHandle> file;  // where the source can rely on it
  platform::FileInfo info;
  std::unique_ptr<FileSource> source;  // restartable: read for the offset, then merged
  std::size_t character = 0;           // index: logs of one character share it; an
                                       // empty log has the reference's, adding none
  std::string character_key;           // speaker_key of its character's name
  std::string name;                    // as it replaces "You" (raw bytes)
};

// Opens every log of the request, refusing (FileError naming it) one that cannot be
// read as a file, one that holds NUL bytes near its start, and one whose first lines
// hold none of the game's; finds each log's offset from its first chat lines, which
// it reads, and fills the result's reports (one per log) with the characters and
// offsets, and its reference log. The sources are left where reading began.
std::vector<MergeInput> open_merge_inputs(const MergeRequest& request, MergeResult& result);

}  // namespace vorlen
