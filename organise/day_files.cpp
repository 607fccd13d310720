#include "organise/day_files.h"

#include "organise/organised_paths.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

constexpr int open_attempts = 100;

}  // namespace

std::optional<FileError> DayFiles::begin(const std::string& lower_name) {
  name_ = lower_name;
  try {
    open(manual_check_file_, manual_check_path(output_.path(), lower_name));
  } catch (const NameTooLong& error) {
    return error;
  }
  return std::nullopt;
}

bool DayFiles::open_day(const LogDate& date) {
  const fs::path wanted = day_file_path(output_.path(), name_, date);
  if (!fits_name_limit(wanted, output_.name_limit())) return false;
  try {
    open(day_file_, wanted);
  } catch (const NameTooLong&) {
    return false;
  }
  written_[name_].insert(day_file_.path);
  return true;
}

// Opens the file make_path_safe chooses, in place of the one open: a new one is
// created only where nothing stands, even when something took the name after it was
// chosen, and a file of the organiser is reopened only when it is still the one
// created. A new file is recorded before it is created, so that a killed run leaves
// no file of its own unrecorded: in one line of the journal, or, before the run wrote a
// manifest of its own, in the whole manifest.
void DayFiles::open(OutputFile& output, const fs::path& wanted) {
  close(output);  // first, so that the folders on the way can be opened within the limit
  for (int attempt = 0; attempt < open_attempts; ++attempt) {
    const SafePath safe = make_path_safe(output_, wanted, my_pathes_);
    const std::string name = platform::path_to_utf8(safe.path.filename());
    if (OwnFile* own = record_.own(safe.path)) {
      if (reopen_own(output, safe, *own)) return;
      forget_path(wanted, my_pathes_);
      continue;
    }
    if (!record_.creating(safe.path, wanted)) record_now_();
    if (output.file.create(safe.folder.handle(), name)) {
      output.path = safe.path;
      record_.own(safe.path)->identity = output.file.identity();
      return;
    }
    record_.drop(safe.path);
    forget_path(wanted, my_pathes_);
  }
  throw FileError(platform::path_to_utf8(wanted), "no free name found beside it");
}

// Reopens a file the organiser created; false for a file of an earlier run that is no
// longer the one created (it is then left alone and forgotten).
bool DayFiles::reopen_own(OutputFile& output, const SafePath& safe, OwnFile& own) {
  try {
    output.file.reopen(safe.folder.handle(), platform::path_to_utf8(safe.path.filename()),
                       own.identity, own.size);
  } catch (const FileError&) {
    if (own.checked) throw;
    record_.drop(safe.path);
    return false;
  }
  own.identity = output.file.identity();
  own.checked = true;
  output.path = safe.path;
  return true;
}

void DayFiles::close(OutputFile& output) {
  if (!output.file.is_open()) return;
  output.file.close();
  record_.own(output.path)->size = output.file.size();
}

void DayFiles::sync() {
  for (OutputFile* output : {&day_file_, &manual_check_file_}) {
    if (!output->file.is_open()) continue;
    output->file.flush();
    record_.own(output->path)->size = output->file.size();
  }
}

void DayFiles::end() {
  close(day_file_);
  close(manual_check_file_);
}

std::uint64_t DayFiles::day_files(const std::string& lower_name) const {
  const auto found = written_.find(lower_name);
  return found == written_.end() ? 0 : found->second.size();
}

}  // namespace vorlen
