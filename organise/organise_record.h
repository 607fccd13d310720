#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "organise/organise_journal.h"
#include "organise/organise_manifest.h"
#include "organise/output_tree.h"
#include "organise/path_memo.h"

namespace vorlen {

// A file in the output folder that the organiser created, in this run or, with
// update, an earlier one.
struct OwnFile {
  std::optional<platform::FileIdentity> identity;  // unknown until it is created or checked
  std::uint64_t size = 0;                          // the bytes the organiser knows it wrote
  bool checked = false;  // opened by this run (a file of an earlier run is checked then)
};

// What a run of the organiser knows of the files it may append to, and of the input
// files read, kept as the manifest of the output folder.
class RunRecord {
 public:
  // earlier: the manifest of the run to go on from (empty without update).
  RunRecord(const OutputTree& output, Manifest earlier);

  // Puts the names the files of earlier runs were chosen under into the memo.
  void fill_memo(PathMemo& my_pathes) const;

  // The file created at path (as make_path_safe spells it), or nullptr. Its identity
  // is set through identify(), never directly.
  OwnFile* own(const std::filesystem::path& path);
  // The identity of the file created at path, once it is created or checked.
  void identify(const std::filesystem::path& path, const platform::FileIdentity& identity);
  // Forgets a file of an earlier run that is no longer the one created.
  void drop(const std::filesystem::path& path);
  // A file about to be created at path for wanted, noted in the journal before it
  // exists; false when it could not be: the manifest must then be written first.
  bool creating(const std::filesystem::path& path, const std::filesystem::path& wanted);
  // Whether an input file is one of the files this run may write to.
  bool is_own(const platform::FileIdentity& identity) const;

  // The record of an input file (path relative to the input folder), or nullptr.
  const InputRecord* input(const std::string& key) const;
  void set_input(const std::string& key, InputRecord record);

  // Writes the manifest, which then holds everything the journal did. Throws FileError.
  void write();

 private:
  std::string key_of(const std::filesystem::path& path) const;

  const OutputTree& output_;
  Manifest manifest_;
  std::map<std::filesystem::path, OwnFile> own_;
  // The path of each identity in own_, for is_own() on every input without a walk
  // through all of them; an entry whose file was dropped or changed is ignored.
  std::map<platform::FileIdentity, std::filesystem::path> by_identity_;
  CreationJournal journal_;
};

}  // namespace vorlen
