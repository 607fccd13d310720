#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "batch/path_memo.h"
#include "cleaning/file_error.h"

namespace vorlen {

struct OrganiseProgress {
  std::uint64_t files = 0;  // input files read to the end
  std::uint64_t lines = 0;  // lines copied
};

// Told what a run does, for a front end that shows it. Called on the run's thread.
class OrganiseObserver {
 public:
  virtual ~OrganiseObserver() = default;
  // A file is about to be read.
  virtual void file_started(const std::filesystem::path& /*file*/) {}
  // Now and then while lines are copied, and after each file.
  virtual void progress(const OrganiseProgress& /*done*/) {}
};

struct OrganiseResult {
  // The run did nothing at all: a missing folder, an output folder equal to or
  // inside the input folder, or a typed name that cannot be a folder name.
  std::optional<FileError> refused;
  // A write failed and the run stopped at once; files written before stay.
  std::optional<FileError> stopped;
  // Files left unread, in the order met: not regular files, unreadable files, files
  // whose name gives a character name that cannot be a folder name.
  std::vector<FileError> skipped;
  // The character names filed under (lower case), first met first.
  std::vector<std::string> names;
  OrganiseProgress done;

  bool ok() const { return !refused && !stopped && skipped.empty(); }
};

// Files every line of every file below input_dir, unchanged, into one file per
// character and day under output_dir (OUT/n/YYYY/MM/log_n_YYYY_MM_DD.log), and the
// lines without a readable date into OUT/log_n_manual_check.log. Only appends, and
// only to files it creates itself: a file that existed before the run is never
// opened for writing (make_path_safe picks "_1", "_2", ... names instead).
//
// name_field is the text of the name field, read and written as the run goes: when
// it is empty at the start, each file's character name comes from its file name and
// is written into it (a file without one keeps the previous name). my_pathes is the
// path memo, emptied at the start. At most three files are open at once.
OrganiseResult organise_logs(const std::filesystem::path& input_dir,
                             const std::filesystem::path& output_dir, std::string& name_field,
                             PathMemo& my_pathes, OrganiseObserver* observer = nullptr);

}  // namespace vorlen
