#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cleaning/log_files.h"
#include "organise/log_date.h"
#include "organise/organise_record.h"
#include "organise/output_tree.h"
#include "organise/path_memo.h"
#include "platform/file_error.h"

namespace vorlen {

// The files the organiser writes lines to: each character's day files and its
// manual-check file. Each is the file make_path_safe chooses, created when first met
// (the record hears of it before) only where nothing stands, and reopened only while it
// is still the one created. Lines are gathered per file, in the order they come, and
// written out a file at a time, each file opened once to append them and closed again:
// when the gathered lines pass a bound, and whenever the record is written (sync()), so
// that the record never counts a byte not yet written. A failed write throws
// FileError: the run stops there, and the last record stands.
class DayFiles {
 public:
  // record_now writes the whole record, for when the journal cannot note a new file.
  DayFiles(const OutputTree& output, PathMemo& my_pathes, RunRecord& record,
           std::function<void()> record_now)
      : output_(output),
        my_pathes_(my_pathes),
        record_(record),
        record_now_(std::move(record_now)) {}

  // Begins a log of the character lower_name, with no day file chosen, and makes sure
  // of its manual-check file. Gives the reason when no name is free for it (the log is
  // then not read).
  std::optional<FileError> begin(const std::string& lower_name);
  // Goes on with the day file of date. False when no day file can have its name: the
  // one chosen stays when the wanted name itself is too long, and none is chosen when
  // only the free name beside it is.
  bool open_day(const LogDate& date);
  bool day_open() const { return day_.has_value(); }

  void write_day(const LogLine& line) { gather(*day_, line); }
  void write_manual_check(const LogLine& line) { gather(manual_check_, line); }

  // Writes out every gathered line, telling the record the size of each file written.
  void sync();
  // For a run stopped by another failure than a write: writes out what is gathered, so
  // that every line filed before the stop is in its file, as far as that goes.
  void write_out_after_stop() noexcept;
  // Ends the log: no day file is chosen any more.
  void end() { day_.reset(); }

  // The day files written to for a character.
  std::uint64_t day_files(const std::string& lower_name) const;

 private:
  // Whole lines of one file gathered one after another: where they start among the
  // gathered bytes, and how many bytes they take.
  struct Span {
    std::size_t start = 0;
    std::size_t size = 0;
  };
  // A file of the run, the path make_path_safe chose for it, and its lines not yet
  // written out, in the order they came.
  struct Target {
    std::filesystem::path wanted;
    std::filesystem::path path;
    std::vector<Span> gathered;
  };

  std::size_t target(const std::string& key, const std::filesystem::path& wanted);
  void choose(const std::filesystem::path& wanted, std::filesystem::path& path);
  bool reopen_own(const SafePath& safe, OwnFile& own);
  void gather(std::size_t index, const LogLine& line);
  void write_out(Target& target);
  // Opens a target's file to append, lets write write to it, and closes it again.
  template <typename Write>
  void append_to(const Target& target, const Write& write);

  const OutputTree& output_;
  PathMemo& my_pathes_;
  RunRecord& record_;
  std::function<void()> record_now_;
  std::string name_;  // of the log being filed
  std::optional<std::size_t> day_;
  std::size_t manual_check_ = 0;
  std::vector<Target> targets_;
  std::unordered_map<std::string, std::size_t> by_key_;  // the targets by name and date
  std::string gathered_bytes_;        // the lines gathered, of every target, as they came
  std::vector<std::size_t> waiting_;  // the targets with lines gathered, first gathered first
  std::size_t gathered_ = 0;  // memory the gathered lines take, and a share per waiting target
  bool write_failed_ = false;
  std::string key_;                                 // the key of the day looked up last
  std::map<std::string, std::uint64_t> day_files_;  // per name
};

}  // namespace vorlen
