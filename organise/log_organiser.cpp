#include "organise/log_organiser.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include "batch/charname_from_file.h"
#include "organise/charname_folder.h"
#include "organise/day_files.h"
#include "organise/input_file.h"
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

// How the reading of a log ended.
enum class FileEnd { read, read_failed, cancelled };

// One run of the organiser: the log it reads, the day files it writes, and the record
// of what it filed, so that it reopens only files it created and never reads them back.
class OrganiseRun {
 public:
  OrganiseRun(const OrganiseRequest& request, const OutputTree& output, PathMemo& my_pathes,
              RunRecord& record, OrganiseResult& result)
      : input_dir_(request.input),
        names_from_files_(request.name_field.empty()),
        observer_(request.observer),
        inputs_(request.inputs ? *request.inputs : from_files_),
        update_(request.update),
        output_(output),
        record_(record),
        result_(result),
        days_(output, my_pathes, record, [this] { record_progress(false); }) {}

  WalkNext handle(const TreeFile& file);
  // Writes out the lines gathered and the record of what was filed.
  void finish();
  // After a failure that stops the run: writes out the lines gathered, unless writing
  // them is what failed; the last record stands.
  void stop() { days_.write_out_after_stop(); }
  void count_new_lines();

 private:
  FileEnd organise_file(const fs::path& path, platform::FileHandle file);
  std::optional<FileError> start_reading(const fs::path& path);
  std::uint64_t resume_point(const fs::path& path);
  std::optional<std::string> charname_for(const fs::path& path);
  bool filed_under_another_name(const fs::path& path, const std::string& key,
                                const std::string& lower_name);
  FileEnd copy_lines();
  void file_line(const LogLine& line);
  void record_progress(bool must_write = true);
  void end_input();
  void file_ended_early(const FileError& error, std::uint64_t lines);
  void count_line();
  bool cancelled() const { return observer_ && observer_->cancelled(); }
  void note_name(const std::string& lower_name);

  OrganiseInputs from_files_;
  const fs::path& input_dir_;
  const bool names_from_files_;
  OrganiseObserver* observer_;
  OrganiseInputs& inputs_;
  const bool update_;
  const OutputTree& output_;
  RunRecord& record_;
  OrganiseResult& result_;
  DayFiles days_;
  std::optional<InputFile> input_;  // the log being read
  std::map<std::string, std::uint64_t> new_lines_;
  std::chrono::steady_clock::time_point last_record_ = std::chrono::steady_clock::now();
};

WalkNext OrganiseRun::handle(const TreeFile& file) {
  const std::string where = platform::path_to_utf8(file.path);
  if (cancelled()) {
    result_.cancelled = OrganiseCancel{where, 0};
    return WalkNext::stop;
  }
  if (file.skip_reason) {
    result_.skipped.emplace_back(where, *file.skip_reason);
    return WalkNext::go_on;
  }
  platform::FileHandle input;
  try {
    input = platform::open_input(file.path);
  } catch (const FileError& error) {
    result_.skipped.push_back(error);
    return WalkNext::go_on;
  }
  if (record_.is_own(input.info().identity)) {
    result_.skipped.emplace_back(where, "is a file this run writes; left unread");
    return WalkNext::go_on;
  }
  if (observer_) observer_->file_started(file.path);
  if (organise_file(file.path, std::move(input)) == FileEnd::cancelled) return WalkNext::stop;
  if (observer_) observer_->progress(result_.done);
  return WalkNext::go_on;
}

FileEnd OrganiseRun::organise_file(const fs::path& path, platform::FileHandle file) {
  const std::optional<std::string> lower_name = charname_for(path);
  if (!lower_name) return FileEnd::read;
  const std::string key = platform::generic_path_to_utf8(path.lexically_relative(input_dir_));
  if (filed_under_another_name(path, key, *lower_name)) return FileEnd::read;
  note_name(*lower_name);
  input_.emplace(std::move(file), key, *lower_name);
  std::optional<FileError> not_started = start_reading(path);
  if (!not_started)
    not_started = days_.begin(*lower_name);  // no free name for its manual-check file
  if (not_started) {
    input_.reset();  // its record, if any, stays as it was
    file_ended_early(*not_started, 0);
    return FileEnd::read_failed;
  }
  const FileEnd end = copy_lines();
  const std::uint64_t lines = input_->lines();
  end_input();
  switch (end) {
    case FileEnd::read:
      ++result_.done.files;
      break;
    case FileEnd::read_failed:
      break;
    case FileEnd::cancelled:
      result_.cancelled = OrganiseCancel{platform::path_to_utf8(path), lines};
      break;
  }
  return end;
}

// Starts reading the log; gives the failure when the part an earlier run filed, or
// the file itself, cannot be read.
std::optional<FileError> OrganiseRun::start_reading(const fs::path& path) {
  try {
    const std::uint64_t offset = resume_point(path);
    // The source is asked for once the file stands where reading starts: a source may
    // read the file's position (to stop at its last whole line, say).
    if (offset > 0) input_->file().seek(offset);
    input_->start_reading(offset, inputs_.source(input_->file(), path));
  } catch (const FileError& error) {
    return error;
  }
  return std::nullopt;
}

// With update, whether the record of the log names another character than lower_name;
// the log is then noted and left unfiled: its lines are that character's, and the
// day files of lower_name must not get them.
bool OrganiseRun::filed_under_another_name(const fs::path& path, const std::string& key,
                                           const std::string& lower_name) {
  const InputRecord* earlier = update_ ? record_.input(key) : nullptr;
  if (!earlier || earlier->name == lower_name) return false;
  result_.name_mismatches.push_back({platform::path_to_utf8(path), earlier->name, lower_name});
  return true;
}

// Where to start reading the log: after the part an earlier run filed, when update
// is on and that part is unchanged; at its start otherwise.
std::uint64_t OrganiseRun::resume_point(const fs::path& path) {
  const InputRecord* earlier = update_ ? record_.input(input_->key()) : nullptr;
  if (!earlier) return 0;
  std::string why;
  if (input_->file().info().size < earlier->bytes) {
    why = "is shorter than when it was filed before; read whole again";
  } else if (tail_checksum(input_->file(), earlier->bytes) != earlier->checksum) {
    why = "has changed since it was filed before; read whole again";
  } else {
    input_->set_last_date(earlier->last_date);
    return earlier->bytes;
  }
  result_.read_whole.emplace_back(platform::path_to_utf8(path), why);
  return 0;
}

// The lower-cased name to file a file under, after updating the name field with the
// name its file name gives, whatever it is; nothing when that name, or the field's
// name for a file without one, cannot name files (the file is then skipped).
std::optional<std::string> OrganiseRun::charname_for(const fs::path& path) {
  std::string& name_field = result_.name_field;
  std::optional<std::string> detected;
  if (names_from_files_)
    detected = charname_from_file_name(platform::path_to_utf8(path.filename()));
  if (detected) name_field = *detected;
  std::string lower = lower_case_charname(name_field);
  const std::optional<std::string> problem = charname_problem(lower, output_.name_limit());
  if (!problem) return lower;
  const std::string whose = detected ? "its file name gives the character name \""
                                     : "it has no character name in its file name and would go "
                                       "under the name field's \"";
  result_.skipped.emplace_back(
      platform::path_to_utf8(path),
      whose + name_field + "\", which cannot be used: " + *problem + "; left unread");
  return std::nullopt;
}

FileEnd OrganiseRun::copy_lines() {
  LogLine line;
  while (true) {
    if (cancelled()) return FileEnd::cancelled;
    switch (input_->next(line)) {
      case InputFile::Next::end:
        return FileEnd::read;
      case InputFile::Next::failed:
        file_ended_early(*input_->failure(), input_->lines());
        return FileEnd::read_failed;
      case InputFile::Next::line:
        break;
    }
    file_line(line);
    count_line();
  }
}

void OrganiseRun::file_line(const LogLine& line) {
  const std::optional<LogDate>& last = input_->last_date();
  LogDate date;
  switch (read_log_date(line.text, date)) {
    case DateReading::unreadable:
      days_.write_manual_check(line);
      return;
    case DateReading::no_date:
      // After a resumed start, the day file of the recorded date is opened only now.
      if (last && !days_.day_open() && !days_.open_day(*last)) input_->set_last_date({});
      if (input_->last_date()) {
        days_.write_day(line);
      } else {
        days_.write_manual_check(line);
      }
      return;
    case DateReading::date:
      if (!last || !days_.day_open() || date != *last) {
        if (!days_.open_day(date)) {
          if (!days_.day_open()) input_->set_last_date({});
          days_.write_manual_check(line);  // no day file can have that name
          return;
        }
        input_->set_last_date(date);
      }
      days_.write_day(line);
      return;
  }
}

// Writes the record of everything filed so far: the output files' buffers first, so
// that their sizes and the input's position tell the same moment.
// A record that cannot be written stops the run only when must_write: before a file is
// created, creating it tells the failure the player can act on, and the record is
// written again at the end.
void OrganiseRun::record_progress(bool must_write) {
  days_.sync();
  if (input_) record_.set_input(input_->key(), input_->record());
  last_record_ = std::chrono::steady_clock::now();
  try {
    record_.write();
  } catch (const FileError&) {
    if (must_write) throw;
  }
}

// Ends the log read and notes how far it was filed (its lines are written out before the
// record is).
void OrganiseRun::end_input() {
  days_.end();
  record_.set_input(input_->key(), input_->record());
  input_.reset();
}

void OrganiseRun::finish() {
  days_.sync();
  record_.write();
}

void OrganiseRun::file_ended_early(const FileError& error, std::uint64_t lines) {
  if (lines == 0) {
    result_.skipped.push_back(error);
  } else {
    result_.partly.push_back({error, lines});
  }
}

void OrganiseRun::count_line() {
  input_->filed();
  ++new_lines_[input_->name()];
  ++result_.done.lines;
  if (result_.done.lines % clock_interval == 0 &&
      std::chrono::steady_clock::now() - last_record_ >= record_interval) {
    record_progress();
  }
  if (result_.done.lines % progress_interval == 0 && observer_) observer_->progress(result_.done);
}

void OrganiseRun::note_name(const std::string& lower_name) {
  auto& names = result_.names;
  if (std::find(names.begin(), names.end(), lower_name) == names.end()) names.push_back(lower_name);
}

void OrganiseRun::count_new_lines() {
  for (const std::string& name : result_.names) {
    const std::uint64_t day_files = days_.day_files(name);
    result_.new_lines.push_back({name, new_lines_[name], day_files});
    result_.day_files += day_files;
  }
}

}  // namespace

std::unique_ptr<ByteSource> OrganiseInputs::source(platform::FileHandle& file,
                                                   const fs::path& /*path*/) {
  return std::make_unique<FileSource>(file);
}

OrganiseResult organise_logs(const OrganiseRequest& request) {
  OrganiseResult result;
  result.name_field = request.name_field;
  result.refused = organise_refusal(request.input, request.output, request.name_field);
  if (result.refused) return result;
  std::optional<OutputTree> output;
  try {
    output.emplace(request.output);
  } catch (const FileError& error) {
    result.refused = error;
    return result;
  }
  PathMemo own_memo;
  PathMemo& my_pathes = request.my_pathes ? *request.my_pathes : own_memo;
  my_pathes.clear();
  ManifestReading earlier;
  if (request.update) {
    earlier = read_manifest(output->handle());
    if (earlier.problem) {
      result.refused = FileError(earlier.problem->path(),
                                 earlier.problem->reason() +
                                     ": an update cannot go on from it, and filing every log "
                                     "anew would put every line of the archive in it twice");
      result.record_damaged = true;
      return result;
    }
  }
  RunRecord record(*output, std::move(earlier.manifest));
  record.fill_memo(my_pathes);
  OrganiseRun run(request, *output, my_pathes, record, result);
  try {
    walk_log_tree(request.input, [&run](const TreeFile& file) { return run.handle(file); });
    run.finish();
  } catch (const FileError& error) {
    result.stopped = error;  // the last record stands: it tells what was surely filed
    run.stop();
  }
  run.count_new_lines();
  return result;
}

}  // namespace vorlen
