#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cleaning/log_files.h"
#include "organise/path_memo.h"
#include "platform/file_error.h"
#include "platform/files.h"

namespace vorlen {

struct OrganiseProgress {
  std::uint64_t files = 0;  // input files read to the end
  std::uint64_t lines = 0;  // lines copied
};

// Told what a run does, for a front end that shows it; asked whether to go on. Called
// on the run's thread.
class OrganiseObserver {
 public:
  virtual ~OrganiseObserver() = default;
  // A file is about to be read.
  virtual void file_started(const std::filesystem::path& /*file*/) {}
  // Now and then while lines are copied, and after each file.
  virtual void progress(const OrganiseProgress& /*done*/) {}
  // Asked before each file and between lines: true stops the run there; every line
  // filed before stays filed, and is recorded.
  virtual bool cancelled() { return false; }
};

// Where the run reads the bytes of each input file from: the open file itself, from
// where it stands when asked (its start, or where an update goes on). A run can be given another
// (to read from elsewhere, or, in tests, to fail at a chosen place).
class OrganiseInputs {
 public:
  virtual ~OrganiseInputs() = default;
  virtual std::unique_ptr<ByteSource> source(platform::FileHandle& file,
                                             const std::filesystem::path& path);
};

// A file that could not be read to its end after some of its lines were filed; those
// lines stay filed.
struct PartlyOrganised {
  FileError error;          // the file, and why its reading ended
  std::uint64_t lines = 0;  // the whole lines filed from it before
};

// Where a cancelled run stopped: the file it was at, and how many of that file's lines
// it had filed (0 when it stopped before reading it).
struct OrganiseCancel {
  std::string file;
  std::uint64_t lines = 0;
};

// The lines a run filed for one character, and into how many day files.
struct CharacterLines {
  std::string name;
  std::uint64_t lines = 0;
  std::uint64_t day_files = 0;
};

// A log an update did not file: its record names another character than the one the
// run would file it under, whose day files must not get its lines.
struct NameMismatch {
  std::string file;
  std::string recorded;  // the name its lines were filed under before (lower case)
  std::string given;     // the name this run would have used (lower case)
};

struct OrganiseResult {
  // The run did nothing at all: a missing folder, an output folder that cannot be
  // opened or lies inside the input folder, an input folder that holds an archive,
  // a typed name that cannot name files, or (update only) a damaged record.
  std::optional<FileError> refused;
  // The refusal names the record of an earlier run, which an update cannot go on from
  // (damaged, cut short, of another version): the way on is a run that writes a
  // parallel copy beside the archive, or a new output folder.
  bool record_damaged = false;
  // A write failed, or a link was met inside the output folder, and the run stopped
  // at once; files written before stay.
  std::optional<FileError> stopped;
  // The observer asked to stop; the files after that one were not read.
  std::optional<OrganiseCancel> cancelled;
  // Files left unread, in the order met: not regular files, unreadable files, files
  // filed under a character name that cannot name files.
  std::vector<FileError> skipped;
  // Files whose reading failed halfway, in the order met.
  std::vector<PartlyOrganised> partly;
  // Logs an update left unfiled, as their record names another character, in the order met.
  std::vector<NameMismatch> name_mismatches;
  // The character names filed under (lower case), first met first.
  std::vector<std::string> names;
  // Per name above, the lines filed by this run.
  std::vector<CharacterLines> new_lines;
  OrganiseProgress done;
  std::uint64_t day_files = 0;  // day files the run wrote lines to
  // Files recorded by an earlier run that were read whole again (update only): they
  // shrank, or their recorded part changed.
  std::vector<FileError> read_whole;
  // The text the name field holds after the run.
  std::string name_field{};

  bool ok() const {
    return !refused && !stopped && !cancelled && skipped.empty() && partly.empty() &&
           name_mismatches.empty();
  }
};

// What the organiser is asked to do.
struct OrganiseRequest {
  std::filesystem::path input{};   // the folder whose logs are filed
  std::filesystem::path output{};  // the folder the organised tree goes in
  // The text of the name field when the run starts; the result holds the text it leaves.
  std::string name_field{};
  // The path memo of the window, emptied at the start; the run keeps one of its own
  // when none is given.
  PathMemo* my_pathes = nullptr;
  OrganiseObserver* observer = nullptr;
  // Where the bytes of each input file come from; the files themselves when none.
  OrganiseInputs* inputs = nullptr;
  // Go on from the record of an earlier run in the output folder.
  bool update = false;
};

// Files every line of every file below the input folder, unchanged, into one file per
// character and day under the output folder (OUT/n/YYYY/MM/log_n_YYYY_MM_DD.log), and
// the lines without a readable date into OUT/log_n_manual_check.log. Only appends, and
// only to files it creates itself: a file that existed before the run is never
// opened for writing (make_path_safe picks "_1", "_2", ... names instead). The
// output folder is opened once; every folder and file below it is created relative
// to it and never through a link, so nothing is written outside it.
//
// The name field is read and written as the run goes: when it is empty at the start,
// each file's character name comes from its file name and is written into it, usable
// or not (a file without one keeps the previous name); the result holds the text left.
// A file whose name cannot name files is skipped. At most three files are open at
// once, and five files and folders.
//
// Every run records what it filed in the output folder's manifest (organise_manifest.h):
// every few seconds, before it creates a file (a line in the manifest's journal,
// organise_journal.h), and at its end (also when cancelled;
// after a failed write the last record stands). With update, a run goes on from the
// manifest there: an input file whose recorded part is unchanged is read from where
// the record ends, and lines go on being appended to the files the manifest lists,
// which stay the only files of earlier runs ever opened. Bytes that a killed run
// wrote after its last record are recognised and not written again. A damaged record
// refuses the update (filing everything anew would double every line), and a log whose
// record names another character than the run would use is left unfiled.
OrganiseResult organise_logs(const OrganiseRequest& request);

}  // namespace vorlen
