#include "batch/log_organiser.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "batch/append_file.h"
#include "batch/charname_folder.h"
#include "batch/charname_from_file.h"
#include "batch/log_date.h"
#include "batch/log_tree_walk.h"
#include "batch/organise_refusals.h"
#include "batch/organised_paths.h"
#include "batch/output_tree.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t progress_interval = 1 << 16;
constexpr std::uint64_t cancel_interval = 1 << 10;
constexpr int open_attempts = 100;

// A failure to read the input file, told apart from the write failures that stop the run.
struct InputReadError {
  FileError error;
};

// Thrown when the observer asks to stop; the result already says where.
struct RunCancelled {};

// One run of the organiser: the files it created, so that it reopens only those and
// never reads them back, and the two output files of the input file being read.
class OrganiseRun {
 public:
  OrganiseRun(const OutputTree& output, std::string& name_field, PathMemo& my_pathes,
              OrganiseObserver* observer, OrganiseInputs& inputs, OrganiseResult& result)
      : output_(output),
        name_field_(name_field),
        names_from_files_(name_field.empty()),
        my_pathes_(my_pathes),
        observer_(observer),
        inputs_(inputs),
        result_(result) {}

  void handle(const TreeFile& file);

 private:
  void organise_file(const fs::path& path, platform::FileHandle input);
  void close_outputs();
  std::optional<std::string> charname_for(const fs::path& path);
  void copy_lines(LineReader& reader, const std::string& lower_name);
  bool open_day_file(const fs::path& wanted);
  bool open_output(AppendFile& file, const fs::path& wanted);
  void file_ended_early(const FileError& error);
  void count_line();
  void stop_if_cancelled(const fs::path& file);
  void note_name(const std::string& lower_name);

  const OutputTree& output_;
  std::string& name_field_;
  const bool names_from_files_;
  PathMemo& my_pathes_;
  OrganiseObserver* observer_;
  OrganiseInputs& inputs_;
  OrganiseResult& result_;
  std::map<fs::path, platform::FileIdentity> created_paths_;
  std::set<platform::FileIdentity> created_files_;
  AppendFile day_file_;
  AppendFile manual_check_file_;
  std::uint64_t file_lines_ = 0;  // lines filed from the file being read
};

void OrganiseRun::handle(const TreeFile& file) {
  file_lines_ = 0;
  stop_if_cancelled(file.path);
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
  if (created_files_.contains(input.info().identity)) {
    result_.skipped.emplace_back(platform::path_to_utf8(file.path),
                                 "is a file this run writes; left unread");
    return;
  }
  if (observer_) observer_->file_started(file.path);
  try {
    organise_file(file.path, std::move(input));
  } catch (const RunCancelled&) {
    result_.cancelled = OrganiseCancel{file.path.string(), file_lines_};
    throw;
  } catch (const InputReadError& failure) {
    file_ended_early(failure.error);
  } catch (const NameTooLong& error) {
    file_ended_early(error);  // no free name for its manual-check file
  }
  if (observer_) observer_->progress(result_.done);
}

void OrganiseRun::organise_file(const fs::path& path, platform::FileHandle input) {
  const std::optional<std::string> lower_name = charname_for(path);
  if (!lower_name) return;
  note_name(*lower_name);
  open_output(manual_check_file_, manual_check_path(output_.path(), *lower_name));
  const std::unique_ptr<ByteSource> source = inputs_.source(input, path);
  LineReader reader(*source);
  try {
    copy_lines(reader, *lower_name);
  } catch (const InputReadError&) {
    close_outputs();
    throw;
  } catch (const RunCancelled&) {
    close_outputs();
    throw;
  }
  close_outputs();
  ++result_.done.files;
}

// Throws FileError when what is buffered cannot be written.
void OrganiseRun::close_outputs() {
  day_file_.close();
  manual_check_file_.close();
}

// The lower-cased name to file a file under, after updating the name field with the
// name its file name gives, whatever it is; nothing when that name, or the field's
// name for a file without one, cannot name files (the file is then skipped).
std::optional<std::string> OrganiseRun::charname_for(const fs::path& path) {
  std::optional<std::string> detected;
  if (names_from_files_)
    detected = charname_from_file_name(platform::path_to_utf8(path.filename()));
  if (detected) name_field_ = *detected;
  std::string lower = lower_case_charname(name_field_);
  const std::optional<std::string> problem = charname_problem(lower, output_.name_limit());
  if (!problem) return lower;
  const std::string whose = detected ? "its file name gives the character name \""
                                     : "it has no character name in its file name and would go "
                                       "under the name field's \"";
  result_.skipped.emplace_back(
      platform::path_to_utf8(path),
      whose + name_field_ + "\", which cannot be used: " + *problem + "; left unread");
  return std::nullopt;
}

void OrganiseRun::copy_lines(LineReader& reader, const std::string& lower_name) {
  LogLine line;
  LogDate date;
  std::optional<LogDate> last;  // the date of the day file open, once there is one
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
          if (!open_day_file(day_file_path(output_.path(), lower_name, date))) {
            if (!day_file_.is_open()) last.reset();
            manual_check_file_.write_line(line);  // no day file can have that name
            break;
          }
          last = date;
        }
        day_file_.write_line(line);
        break;
    }
    count_line();
  }
}

// Opens the day file for wanted in place of the one open; false when no day file can
// have the name: the one open stays open when the wanted name itself is too long,
// and is closed when only the free name beside it is.
bool OrganiseRun::open_day_file(const fs::path& wanted) {
  if (!fits_name_limit(wanted, output_.name_limit())) return false;
  try {
    if (open_output(day_file_, wanted)) ++result_.day_files;
  } catch (const NameTooLong&) {
    return false;
  }
  return true;
}

// Opens the file make_path_safe chooses, in place of the one open: a new one is
// created only where nothing stands, even when something took the name after it was
// chosen, and a file of this run is reopened only when it is still the one created.
// True when the file was created now.
bool OrganiseRun::open_output(AppendFile& file, const fs::path& wanted) {
  file.close();  // first, so that the folders on the way can be opened within the limit
  for (int attempt = 0; attempt < open_attempts; ++attempt) {
    const SafePath safe = make_path_safe(output_, wanted, my_pathes_);
    const std::string name = platform::path_to_utf8(safe.path.filename());
    if (const auto own = created_paths_.find(safe.path); own != created_paths_.end()) {
      file.reopen(safe.folder.handle(), name, own->second);
      return false;
    }
    if (file.create(safe.folder.handle(), name)) {
      created_paths_.emplace(safe.path, file.identity());
      created_files_.insert(file.identity());
      return true;
    }
    forget_path(wanted, my_pathes_);
  }
  throw FileError(platform::path_to_utf8(wanted), "no free name found beside it");
}

void OrganiseRun::file_ended_early(const FileError& error) {
  if (file_lines_ == 0) {
    result_.skipped.push_back(error);
  } else {
    result_.partly.push_back({error, file_lines_});
  }
}

void OrganiseRun::count_line() {
  ++file_lines_;
  ++result_.done.lines;
  if (result_.done.lines % cancel_interval == 0 && observer_ && observer_->cancelled()) {
    throw RunCancelled{};
  }
  if (result_.done.lines % progress_interval == 0 && observer_) observer_->progress(result_.done);
}

// Before a file, which is then where the run stopped, none of its lines filed.
void OrganiseRun::stop_if_cancelled(const fs::path& file) {
  if (!observer_ || !observer_->cancelled()) return;
  result_.cancelled = OrganiseCancel{file.string(), 0};
  throw RunCancelled{};
}

void OrganiseRun::note_name(const std::string& lower_name) {
  auto& names = result_.names;
  if (std::find(names.begin(), names.end(), lower_name) == names.end()) names.push_back(lower_name);
}

}  // namespace

std::unique_ptr<ByteSource> OrganiseInputs::source(platform::FileHandle& file,
                                                   const fs::path& /*path*/) {
  return std::make_unique<FileSource>(file);
}

OrganiseResult organise_logs(const fs::path& input_dir, const fs::path& output_dir,
                             std::string& name_field, PathMemo& my_pathes,
                             OrganiseObserver* observer, OrganiseInputs* inputs) {
  OrganiseResult result;
  result.refused = organise_refusal(input_dir, output_dir, name_field);
  if (result.refused) return result;
  std::optional<OutputTree> output;
  try {
    output.emplace(output_dir);
  } catch (const FileError& error) {
    result.refused = error;
    return result;
  }
  my_pathes.clear();
  OrganiseInputs from_files;
  OrganiseRun run(*output, name_field, my_pathes, observer, inputs ? *inputs : from_files, result);
  try {
    walk_log_tree(input_dir, [&run](const TreeFile& file) { run.handle(file); });
  } catch (const RunCancelled&) {
    // result.cancelled says where
  } catch (const FileError& error) {
    result.stopped = error;
  }
  return result;
}

}  // namespace vorlen
