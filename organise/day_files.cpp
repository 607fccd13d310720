#include "organise/day_files.h"

#include "organise/append_file.h"
#include "organise/organised_paths.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

constexpr int open_attempts = 100;
// The gathered lines are written out when they and what keeps them in order pass this
// many bytes. Each file waiting counts for some bytes more, so that lines spread over
// many days are written out sooner: each file is opened once per writing out.
constexpr std::size_t gather_limit = 4 << 20;
constexpr std::size_t share_per_file = 256;

}  // namespace

std::optional<FileError> DayFiles::begin(const std::string& lower_name) {
  name_ = lower_name;
  day_.reset();
  key_ = lower_name;
  key_ += '\n';  // never part of a name nor of a date
  try {
    manual_check_ = target(key_, manual_check_path(output_.path(), lower_name));
  } catch (const NameTooLong& error) {
    return error;
  }
  return std::nullopt;
}

bool DayFiles::open_day(const LogDate& date) {
  key_.assign(name_).append("/").append(date.year).append("/").append(date.month);
  key_.append("/").append(date.day);
  if (const auto known = by_key_.find(key_); known != by_key_.end()) {
    day_ = known->second;
    return true;
  }
  const fs::path wanted = day_file_path(output_.path(), name_, date);
  if (!fits_name_limit(wanted, output_.name_limit())) return false;
  day_.reset();
  try {
    day_ = target(key_, wanted);
  } catch (const NameTooLong&) {
    return false;
  }
  ++day_files_[name_];
  return true;
}

// The target of key; when it is new, the file make_path_safe chooses for wanted is
// created, or, for a file of an earlier run, checked to be still the one created.
std::size_t DayFiles::target(const std::string& key, const fs::path& wanted) {
  if (const auto known = by_key_.find(key); known != by_key_.end()) return known->second;
  Target made{wanted, {}, {}};
  choose(wanted, made.path);
  targets_.push_back(std::move(made));
  by_key_.emplace(key, targets_.size() - 1);
  return targets_.size() - 1;
}

// Finds the file make_path_safe chooses: a new one is created only where nothing
// stands, even when something took the name after it was chosen, and a file of an
// earlier run is taken only when it is still the one created. A new file is recorded
// before it is created, so that a killed run leaves no file of its own unrecorded: in
// one line of the journal, or, before the run wrote a manifest of its own, in the
// whole manifest.
void DayFiles::choose(const fs::path& wanted, fs::path& path) {
  for (int attempt = 0; attempt < open_attempts; ++attempt) {
    const SafePath safe = make_path_safe(output_, wanted, my_pathes_);
    path = safe.path;
    if (OwnFile* own = record_.own(safe.path)) {
      if (reopen_own(safe, *own)) return;
      forget_path(wanted, my_pathes_);
      continue;
    }
    if (!record_.creating(safe.path, wanted)) record_now_();
    AppendFile file;
    if (file.create(safe.folder.handle(), platform::path_to_utf8(safe.path.filename()))) {
      record_.identify(safe.path, file.identity());
      file.close();
      return;
    }
    record_.drop(safe.path);
    forget_path(wanted, my_pathes_);
  }
  throw FileError(platform::path_to_utf8(wanted), "no free name found beside it");
}

// Checks a file the organiser created; false for a file of an earlier run that is no
// longer the one created (it is then left alone and forgotten).
bool DayFiles::reopen_own(const SafePath& safe, OwnFile& own) {
  AppendFile file;
  try {
    file.reopen(safe.folder.handle(), platform::path_to_utf8(safe.path.filename()), own.identity,
                own.size);
  } catch (const FileError&) {
    if (own.checked) throw;
    record_.drop(safe.path);
    return false;
  }
  record_.identify(safe.path, file.identity());
  own.checked = true;
  file.close();
  return true;
}

void DayFiles::gather(std::size_t index, const LogLine& line) {
  Target& target = targets_[index];
  const std::size_t size = line.text.size() + (line.has_line_end ? platform_line_end.size() : 0);
  if (size > gather_limit / 4) {  // a line that long is written out alone, not copied
    sync();
    append_to(target, [&line](AppendFile& file) { file.write_line(line); });
    return;
  }
  if (gathered_ + size + sizeof(Span) > gather_limit) sync();
  if (gathered_bytes_.capacity() < gather_limit) gathered_bytes_.reserve(gather_limit);
  std::vector<Span>& spans = target.gathered;
  if (spans.empty()) {
    waiting_.push_back(index);
    gathered_ += share_per_file;
  }
  if (spans.empty() || spans.back().start + spans.back().size != gathered_bytes_.size()) {
    const std::size_t held = spans.capacity();
    spans.push_back({gathered_bytes_.size(), 0});
    gathered_ += (spans.capacity() - held) * sizeof(Span);
  }
  gathered_bytes_.append(line.text);
  if (line.has_line_end) gathered_bytes_.append(platform_line_end);
  spans.back().size += size;
  gathered_ += size;
}

template <typename Write>
void DayFiles::append_to(const Target& target, const Write& write) {
  OwnFile& own = *record_.own(target.path);
  try {
    AppendFile file;
    file.reopen(output_.folder_of(target.path).handle(),
                platform::path_to_utf8(target.path.filename()), own.identity, own.size);
    write(file);
    file.close();
    own.size = file.size();
  } catch (const FileError&) {
    write_failed_ = true;
    throw;
  }
}

// Appends a target's gathered lines to its file, opened for that and closed again.
void DayFiles::write_out(Target& target) {
  append_to(target, [this, &target](AppendFile& file) {
    for (const Span& span : target.gathered) {
      file.write_lines(std::string_view(gathered_bytes_).substr(span.start, span.size));
    }
  });
  std::vector<Span>().swap(target.gathered);
}

void DayFiles::sync() {
  for (const std::size_t index : waiting_) write_out(targets_[index]);
  waiting_.clear();
  gathered_bytes_.clear();
  gathered_ = 0;
}

void DayFiles::write_out_after_stop() noexcept {
  if (write_failed_) return;  // the run stops at once: nothing more is written
  try {
    sync();
  } catch (const FileError&) {
    // The failure that stopped the run is the one reported; the record tells what is
    // surely filed.
  }
}

std::uint64_t DayFiles::day_files(const std::string& lower_name) const {
  const auto found = day_files_.find(lower_name);
  return found == day_files_.end() ? 0 : found->second;
}

}  // namespace vorlen
