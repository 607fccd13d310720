#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cleaning/log_files.h"
#include "organise/manifest_entries.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace vorlen {

// The hidden file beside the manifest in which a run notes each file it is about to
// create, one short line each, so that a killed run leaves none of its files unrecorded
// without rewriting the whole manifest for every new file. Its first line names the
// manifest it follows (by the checksum of its text): a journal left beside another
// manifest is stale and ignored. Every manifest written folds the journal in and removes it.
inline constexpr std::string_view journal_name = ".vorlen-organised-journal";
inline constexpr std::string_view journal_version_line = "vorlen-organised-journal 1";

// Adds to manifest the files the journal of the output folder lists, when it follows
// the manifest of that checksum. A last line without its line end (a note cut short,
// whose file was never created) is left out, and so is a journal whose first line is
// cut short (a run killed as it started it). Returns why the journal is not trusted,
// naming it, when it is of another version or damaged; manifest is then as it was.
std::optional<FileError> read_journal(const platform::FolderHandle& output,
                                      std::uint64_t manifest_checksum, Manifest& manifest);

// The same for the text of a journal; where names it in a problem.
std::optional<FileError> read_journal_text(ByteSource& source, const std::string& where,
                                           std::uint64_t manifest_checksum, Manifest& manifest);

// The journal a run appends to. Each note opens the file, writes one line and closes
// it again, so the run never holds one more file open.
class CreationJournal {
 public:
  explicit CreationJournal(const platform::FolderHandle& output) : output_(output) {}

  // A manifest of that checksum was just written: the journal there is removed, and
  // the next note starts a new one following it.
  void follow(std::uint64_t manifest_checksum);

  // Notes that path (relative to the output folder) is about to be created for wanted;
  // false when it cannot (no manifest of this run to follow yet, or a write failed):
  // the whole manifest must then be written instead.
  bool creating(const std::string& path, const std::string& wanted);
  // Notes that path is no longer a file of the organiser; false as above.
  bool dropped(const std::string& path);

 private:
  bool note(const std::string& line);
  void remove();

  const platform::FolderHandle& output_;
  std::optional<std::uint64_t> follows_;  // the manifest the journal follows
  bool started_ = false;                  // the journal file is there
};

}  // namespace vorlen
