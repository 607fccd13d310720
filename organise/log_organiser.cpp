#include "organise/log_organiser.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <utility>

#include "batch/charname_from_file.h"
#include "organise/append_file.h"
#include "organise/charname_folder.h"
#include "organise/log_date.h"
#include "organise/log_tree_walk.h"
#include "organise/organise_record.h"
#include "organise/organise_refusals.h"
#include "organise/organised_paths.h"
#include "organise/output_tree.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t progress_interval = 1 << 16;
constexpr std::uint64_t clock_interval = 1 << 12;  // lines between looks at the clock
constexpr auto record_interval = std::chrono::seconds(2);
constexpr int open_attempts = 100;

// A failure to read the input file, told apart from the write failures that stop the run.
struct InputReadError {
  FileError error;
};

// Thrown when the observer asks to stop; the result already says where.
struct RunCancelled {};

// An output file of the run, and the path make_path_safe chose for it.
struct OutputFile {
  AppendFile file;
  fs::path path;
};

// The input file being read, as far as it was filed.
struct InputInProgress {
  platform::FileHandle* file = nullptr;
  std::string key;  // its path relative to the input folder
  std::uint64_t start = 0;
  std::uint64_t filed = 0;  // bytes read past start whose lines are filed
  LineReader* reader = nullptr;
  std::string name;
};

// One run of the organiser: the files it created, so that it reopens only those and
// never reads them back, and the two output files of the input file being read.
class OrganiseRun {
 public:
  OrganiseRun(const OutputTree& output, const fs::path& input_dir, std::string& name_field,
              PathMemo& my_pathes, OrganiseObserver* observer, OrganiseInputs& inputs,
              RunRecord& record, bool update, OrganiseResult& result)
      : output_(output),
        input_dir_(input_dir),
        name_field_(name_field),
        names_from_files_(name_field.empty()),
        my_pathes_(my_pathes),
        observer_(observer),
        inputs_(inputs),
        record_(record),
        update_(update),
        result_(result) {}

  void handle(const TreeFile& file);
  // Closes the output files and writes the record of what was filed.
  void finish();
  void count_new_lines();

 private:
  void organise_file(const fs::path& path, platform::FileHandle input);
  std::uint64_t resume_point(const fs::path& path, platform::FileHandle& input);
  std::optional<std::string> charname_for(const fs::path& path);
  void copy_lines(LineReader& reader);
  void file_line(const LogLine& line);
  bool open_day_file(const LogDate& date);
  void open_output(OutputFile& output, const fs::path& wanted);
  bool reopen_own(OutputFile& output, const SafePath& safe, OwnFile& own);
  void close_output(OutputFile& output);
  void close_outputs();
  void record_progress(bool must_write = true);
  void note_input();
  void end_input();
  void file_ended_early(const FileError& error);
  void count_line();
  void stop_if_cancelled(const fs::path& file);
  void note_name(const std::string& lower_name);

  const OutputTree& output_;
  const fs::path& input_dir_;
  std::string& name_field_;
  const bool names_from_files_;
  PathMemo& my_pathes_;
  OrganiseObserver* observer_;
  OrganiseInputs& inputs_;
  RunRecord& record_;
  const bool update_;
  OrganiseResult& result_;
  OutputFile day_file_;
  OutputFile manual_check_file_;
  InputInProgress input_;
  std::optional<LogDate> last_;   // the date of the day file open, once there is one
  std::uint64_t file_lines_ = 0;  // lines filed from the file being read
  std::map<std::string, std::pair<std::uint64_t, std::set<fs::path>>> new_lines_;
  std::chrono::steady_clock::time_point last_record_ = std::chrono::steady_clock::now();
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
  if (record_.is_own(input.info().identity)) {
    result_.skipped.emplace_back(platform::path_to_utf8(file.path),
                                 "is a file this run writes; left unread");
    return;
  }
  if (observer_) observer_->file_started(file.path);
  try {
    organise_file(file.path, std::move(input));
  } catch (const RunCancelled&) {
    result_.cancelled = OrganiseCancel{platform::path_to_utf8(file.path), file_lines_};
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
  input_ =
      InputInProgress{&input,  platform::generic_path_to_utf8(path.lexically_relative(input_dir_)),
                      0,       0,
                      nullptr, *lower_name};
  last_.reset();
  input_.start = resume_point(path, input);
  open_output(manual_check_file_, manual_check_path(output_.path(), *lower_name));
  const std::unique_ptr<ByteSource> source = inputs_.source(input, path);
  LineReader reader(*source);
  if (carriage_return_before(input, input_.start)) reader.start_after_carriage_return();
  input_.reader = &reader;
  try {
    copy_lines(reader);
  } catch (const InputReadError&) {
    end_input();
    throw;
  } catch (const RunCancelled&) {
    end_input();
    throw;
  } catch (...) {
    input_ = {};  // a failed write: the last record stands
    throw;
  }
  end_input();
  ++result_.done.files;
}

// Where to start reading an input file: after the part an earlier run filed, when
// update is on and that part is unchanged; at its start otherwise.
std::uint64_t OrganiseRun::resume_point(const fs::path& path, platform::FileHandle& input) {
  const InputRecord* earlier = update_ ? record_.input(input_.key) : nullptr;
  if (!earlier) return 0;
  std::string why;
  if (earlier->name != input_.name) {
    why = "was filed under the name \"" + earlier->name + "\" before; read whole again";
  } else if (input.info().size < earlier->bytes) {
    why = "is shorter than when it was filed before; read whole again";
  } else if (tail_checksum(input, earlier->bytes) != earlier->checksum) {
    why = "has changed since it was filed before; read whole again";
  } else {
    last_ = earlier->last_date;
    input.seek(earlier->bytes);
    return earlier->bytes;
  }
  result_.read_whole.emplace_back(platform::path_to_utf8(path), why);
  return 0;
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

void OrganiseRun::copy_lines(LineReader& reader) {
  LogLine line;
  while (true) {
    if (observer_ && observer_->cancelled()) throw RunCancelled{};
    try {
      if (!reader.next(line)) return;
    } catch (const FileError& error) {
      throw InputReadError{error};
    }
    file_line(line);
    count_line();
  }
}

void OrganiseRun::file_line(const LogLine& line) {
  LogDate date;
  switch (read_log_date(line.text, date)) {
    case DateReading::unreadable:
      manual_check_file_.file.write_line(line);
      return;
    case DateReading::no_date:
      // After a resumed start, the day file of the recorded date is opened only now.
      if (last_ && !day_file_.file.is_open() && !open_day_file(*last_)) last_.reset();
      (last_ ? day_file_ : manual_check_file_).file.write_line(line);
      return;
    case DateReading::date:
      if (!last_ || !day_file_.file.is_open() || date != *last_) {
        if (!open_day_file(date)) {
          if (!day_file_.file.is_open()) last_.reset();
          manual_check_file_.file.write_line(line);  // no day file can have that name
          return;
        }
        last_ = date;
      }
      day_file_.file.write_line(line);
      return;
  }
}

// Opens the day file for date in place of the one open; false when no day file can
// have the name: the one open stays open when the wanted name itself is too long,
// and is closed when only the free name beside it is.
bool OrganiseRun::open_day_file(const LogDate& date) {
  const fs::path wanted = day_file_path(output_.path(), input_.name, date);
  if (!fits_name_limit(wanted, output_.name_limit())) return false;
  try {
    open_output(day_file_, wanted);
  } catch (const NameTooLong&) {
    return false;
  }
  new_lines_[input_.name].second.insert(day_file_.path);
  return true;
}

// Opens the file make_path_safe chooses, in place of the one open: a new one is
// created only where nothing stands, even when something took the name after it was
// chosen, and a file of the organiser is reopened only when it is still the one
// created. A new file is recorded before it is created, so that a killed run leaves
// no file of its own unrecorded: in one line of the journal, or, before the run wrote a
// manifest of its own, in the whole manifest.
void OrganiseRun::open_output(OutputFile& output, const fs::path& wanted) {
  close_output(output);  // first, so that the folders on the way can be opened within the limit
  for (int attempt = 0; attempt < open_attempts; ++attempt) {
    const SafePath safe = make_path_safe(output_, wanted, my_pathes_);
    const std::string name = platform::path_to_utf8(safe.path.filename());
    if (OwnFile* own = record_.own(safe.path)) {
      if (reopen_own(output, safe, *own)) return;
      forget_path(wanted, my_pathes_);
      continue;
    }
    if (!record_.creating(safe.path, wanted)) record_progress(false);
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
bool OrganiseRun::reopen_own(OutputFile& output, const SafePath& safe, OwnFile& own) {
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

void OrganiseRun::close_output(OutputFile& output) {
  if (!output.file.is_open()) return;
  output.file.close();
  record_.own(output.path)->size = output.file.size();
}

void OrganiseRun::close_outputs() {
  close_output(day_file_);
  close_output(manual_check_file_);
}

// Notes how far the input file being read was filed, with the date its next undated
// lines go with.
void OrganiseRun::note_input() {
  if (!input_.file) return;
  InputRecord record;
  record.identity = input_.file->info().identity;
  record.bytes = input_.start + input_.filed;
  record.checksum = tail_checksum(*input_.file, record.bytes).value_or(0);
  record.last_date = last_;
  record.name = input_.name;
  record_.set_input(input_.key, std::move(record));
}

// Writes the record of everything filed so far: the output files' buffers first, so
// that their sizes and the input's position tell the same moment.
// A record that cannot be written stops the run only when must_write: before a file is
// created, creating it tells the failure the player can act on, and the record is
// written again at the end.
void OrganiseRun::record_progress(bool must_write) {
  for (OutputFile* output : {&day_file_, &manual_check_file_}) {
    if (!output->file.is_open()) continue;
    output->file.flush();
    record_.own(output->path)->size = output->file.size();
  }
  note_input();
  last_record_ = std::chrono::steady_clock::now();
  try {
    record_.write();
  } catch (const FileError&) {
    if (must_write) throw;
  }
}

// Closes the output files of the input file read and notes how far it was filed.
void OrganiseRun::end_input() {
  close_outputs();
  note_input();
  input_ = {};
}

void OrganiseRun::finish() {
  close_outputs();
  record_.write();
}

void OrganiseRun::file_ended_early(const FileError& error) {
  if (file_lines_ == 0) {
    result_.skipped.push_back(error);
  } else {
    result_.partly.push_back({error, file_lines_});
  }
}

void OrganiseRun::count_line() {
  input_.filed = input_.reader->consumed();
  ++file_lines_;
  ++new_lines_[input_.name].first;
  ++result_.done.lines;
  if (result_.done.lines % clock_interval == 0 &&
      std::chrono::steady_clock::now() - last_record_ >= record_interval) {
    record_progress();
  }
  if (result_.done.lines % progress_interval == 0 && observer_) observer_->progress(result_.done);
}

// Before a file, which is then where the run stopped, none of its lines filed.
void OrganiseRun::stop_if_cancelled(const fs::path& file) {
  if (!observer_ || !observer_->cancelled()) return;
  result_.cancelled = OrganiseCancel{platform::path_to_utf8(file), 0};
  throw RunCancelled{};
}

void OrganiseRun::note_name(const std::string& lower_name) {
  auto& names = result_.names;
  if (std::find(names.begin(), names.end(), lower_name) == names.end()) names.push_back(lower_name);
}

void OrganiseRun::count_new_lines() {
  for (const std::string& name : result_.names) {
    const auto& [lines, day_files] = new_lines_[name];
    result_.new_lines.push_back({name, lines, day_files.size()});
    result_.day_files += day_files.size();
  }
}

}  // namespace

std::unique_ptr<ByteSource> OrganiseInputs::source(platform::FileHandle& file,
                                                   const fs::path& /*path*/) {
  return std::make_unique<FileSource>(file);
}

OrganiseResult organise_logs(const fs::path& input_dir, const fs::path& output_dir,
                             std::string& name_field, PathMemo& my_pathes,
                             OrganiseObserver* observer, OrganiseInputs* inputs, bool update) {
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
  ManifestReading earlier;
  if (update) {
    earlier = read_manifest(output->handle());
    if (earlier.problem) {
      result.record_not_trusted = *earlier.problem;
    }
  }
  RunRecord record(*output, std::move(earlier.manifest));
  record.fill_memo(my_pathes);
  OrganiseInputs from_files;
  OrganiseRun run(*output, input_dir, name_field, my_pathes, observer,
                  inputs ? *inputs : from_files, record, update, result);
  try {
    walk_log_tree(input_dir, [&run](const TreeFile& file) { run.handle(file); });
    run.finish();
  } catch (const RunCancelled&) {
    // result.cancelled says where
    try {
      run.finish();
    } catch (const FileError& error) {
      result.stopped = error;
    }
  } catch (const FileError& error) {
    result.stopped = error;  // the last record stands: it tells what was surely filed
  }
  run.count_new_lines();
  return result;
}

}  // namespace vorlen
