#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "cleaning/file_error.h"
#include "cleaning/log_files.h"
#include "organise/append_file.h"
#include "organise/log_date.h"
#include "organise/organise_record.h"
#include "organise/output_tree.h"
#include "organise/path_memo.h"

namespace vorlen {

// The files the organiser writes the lines of one log to: the day file of the date
// met last, and the manual-check file of the log's character. Each is the file
// make_path_safe chooses, created only where nothing stands and reopened only while it
// is still the one created; the record hears of each file before it is created and of
// the size of each when it is closed. A failed write throws FileError: the run stops.
class DayFiles {
 public:
  // record_now writes the whole record, for when the journal cannot note a new file.
  DayFiles(const OutputTree& output, PathMemo& my_pathes, RunRecord& record,
           std::function<void()> record_now)
      : output_(output),
        my_pathes_(my_pathes),
        record_(record),
        record_now_(std::move(record_now)) {}

  // Begins a log of the character lower_name: opens its manual-check file. Gives the
  // reason when no name is free for it (the log is then not read).
  std::optional<FileError> begin(const std::string& lower_name);
  // Goes on with the day file of date. False when no day file can have its name: the
  // one open stays open when the wanted name itself is too long, and is closed when
  // only the free name beside it is.
  bool open_day(const LogDate& date);
  bool day_open() const { return day_file_.file.is_open(); }

  void write_day(const LogLine& line) { day_file_.file.write_line(line); }
  void write_manual_check(const LogLine& line) { manual_check_file_.file.write_line(line); }

  // Writes what is buffered and tells the record the size of each open file.
  void sync();
  // Closes the files of the log, telling the record their sizes.
  void end();

  // The day files written to for a character.
  std::uint64_t day_files(const std::string& lower_name) const;

 private:
  // An output file of the run, and the path make_path_safe chose for it.
  struct OutputFile {
    AppendFile file;
    std::filesystem::path path;
  };

  void open(OutputFile& output, const std::filesystem::path& wanted);
  bool reopen_own(OutputFile& output, const SafePath& safe, OwnFile& own);
  void close(OutputFile& output);

  const OutputTree& output_;
  PathMemo& my_pathes_;
  RunRecord& record_;
  std::function<void()> record_now_;
  std::string name_;  // of the log being filed
  OutputFile day_file_;
  OutputFile manual_check_file_;
  std::map<std::string, std::set<std::filesystem::path>> written_;  // day files per name
};

}  // namespace vorlen
