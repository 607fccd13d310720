#include "batch/log_organiser.h"

#include <algorithm>
#include <set>
#include <utility>

#include "batch/append_file.h"
#include "batch/charname_folder.h"
#include "batch/charname_from_file.h"
#include "batch/log_date.h"
#include "batch/log_tree_walk.h"
#include "batch/organise_refusals.h"
#include "batch/organised_paths.h"
#include "cleaning/log_files.h"
#include "platform/files.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t progress_interval = 1 << 16;
constexpr int open_attempts = 100;

// A failure to read the input file, told apart from the write failures that stop the run.
struct InputReadError {
  FileError error;
};

// One run of the organiser: the files it created, so that it reopens only those and
// never reads them back, and the two output files of the input file being read.
class OrganiseRun {
 public:
  OrganiseRun(fs::path output_dir, std::string& name_field, PathMemo& my_pathes,
              OrganiseObserver* observer, OrganiseResult& result)
      : output_dir_(std::move(output_dir)),
        name_field_(name_field),
        names_from_files_(name_field.empty()),
        my_pathes_(my_pathes),
        observer_(observer),
        result_(result) {}

  void handle(const TreeFile& file);

 private:
  void organise_file(const fs::path& path, platform::FileHandle input);
  std::optional<std::string> charname_for(const fs::path& path);
  void copy_lines(LineReader& reader, const std::string& lower_name);
  void open_output(AppendFile& file, const fs::path& wanted);
  void count_line();
  void note_name(const std::string& lower_name);
  bool is_own_file(const platform::FileIdentity& identity) const;

  const fs::path output_dir_;
  std::string& name_field_;
  const bool names_from_files_;
  PathMemo& my_pathes_;
  OrganiseObserver* observer_;
  OrganiseResult& result_;
  std::set<fs::path> created_paths_;
  std::set<platform::FileIdentity> created_files_;
  AppendFile day_file_;
  AppendFile manual_check_file_;
};

void OrganiseRun::handle(const TreeFile& file) {
  if (file.skip_reason) {
    result_.skipped.emplace_back(platform::path_to_utf8(file.path), *file.skip_reason);
    return;
  }
  platform::FileHandle input;
  try {
    input = platform::open_input(file.path);
  } catch (const FileError& error) {
    result_.skipped.push_back(error);
    return;
  }
  if (is_own_file(input.info().identity)) {
    result_.skipped.emplace_back(platform::path_to_utf8(file.path),
                                 "is a file this run writes; left unread");
    return;
  }
  if (observer_) observer_->file_started(file.path);
  try {
    organise_file(file.path, std::move(input));
  } catch (const InputReadError& failure) {
    result_.skipped.push_back(failure.error);
  }
  if (observer_) observer_->progress(result_.done);
}

void OrganiseRun::organise_file(const fs::path& path, platform::FileHandle input) {
  const std::optional<std::string> lower_name = charname_for(path);
  if (!lower_name) return;
  note_name(*lower_name);
  open_output(manual_check_file_, manual_check_path(output_dir_, *lower_name));
  FileSource source(input);
  LineReader reader(source);
  try {
    copy_lines(reader, *lower_name);
  } catch (const InputReadError&) {
    day_file_.close();
    manual_check_file_.close();
    throw;
  }
  day_file_.close();
  manual_check_file_.close();
  ++result_.done.files;
}

// The lower-cased name to file a file under, after updating the name field; nothing
// when the file's own name gives one that cannot be used (the file is then skipped).
std::optional<std::string> OrganiseRun::charname_for(const fs::path& path) {
  if (names_from_files_) {
    if (const auto detected = charname_from_file_name(platform::path_to_utf8(path.filename()))) {
      std::string lower = lower_case_charname(*detected);
      if (!is_usable_charname(lower)) {
        result_.skipped.emplace_back(platform::path_to_utf8(path),
                                     "its file name gives the character name \"" + *detected +
                                         "\", which cannot be used: " + unusable_charname_reason() +
                                         "; left unread");
        return std::nullopt;
      }
      name_field_ = *detected;
      return lower;
    }
  }
  return lower_case_charname(name_field_);
}

void OrganiseRun::copy_lines(LineReader& reader, const std::string& lower_name) {
  LogLine line;
  LogDate date;
  std::optional<LogDate> last;  // the date of the last line written to a day file
  while (true) {
    try {
      if (!reader.next(line)) return;
    } catch (const FileError& error) {
      throw InputReadError{error};
    }
    switch (read_log_date(line.text, date)) {
      case DateReading::unreadable:
        manual_check_file_.write_line(line);
        break;
      case DateReading::no_date:
        (last ? day_file_ : manual_check_file_).write_line(line);
        break;
      case DateReading::date:
        if (!last || date != *last) {
          const fs::path wanted = day_file_path(output_dir_, lower_name, date);
          if (!fits_file_name(wanted)) {
            manual_check_file_.write_line(line);  // no day file can have that name
            break;
          }
          day_file_.close();
          open_output(day_file_, wanted);
          last = date;
        }
        day_file_.write_line(line);
        break;
    }
    count_line();
  }
}

// Opens the file make_path_safe chooses: a new one is created only where nothing
// stands, even when something took the name after it was chosen.
void OrganiseRun::open_output(AppendFile& file, const fs::path& wanted) {
  for (int attempt = 0; attempt < open_attempts; ++attempt) {
    const fs::path path = make_path_safe(wanted, my_pathes_);
    if (created_paths_.contains(path)) {
      file.open(path, AppendFile::Opening::reopen);
      return;
    }
    if (file.open(path, AppendFile::Opening::create_new)) {
      created_paths_.insert(path);
      created_files_.insert(file.identity());
      return;
    }
    forget_path(wanted, my_pathes_);
  }
  throw FileError(platform::path_to_utf8(wanted), "no free name found beside it");
}

void OrganiseRun::count_line() {
  if (++result_.done.lines % progress_interval == 0 && observer_) observer_->progress(result_.done);
}

void OrganiseRun::note_name(const std::string& lower_name) {
  auto& names = result_.names;
  if (std::find(names.begin(), names.end(), lower_name) == names.end()) names.push_back(lower_name);
}

bool OrganiseRun::is_own_file(const platform::FileIdentity& identity) const {
  return created_files_.contains(identity);
}

}  // namespace

OrganiseResult organise_logs(const fs::path& input_dir, const fs::path& output_dir,
                             std::string& name_field, PathMemo& my_pathes,
                             OrganiseObserver* observer) {
  OrganiseResult result;
  result.refused = organise_refusal(input_dir, output_dir, name_field);
  if (result.refused) return result;
  my_pathes.clear();
  OrganiseRun run(output_dir, name_field, my_pathes, observer, result);
  try {
    walk_log_tree(input_dir, [&run](const TreeFile& file) { run.handle(file); });
  } catch (const FileError& error) {
    result.stopped = error;
  }
  return result;
}

}  // namespace vorlen
