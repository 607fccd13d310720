#include "follow/log_follower.h"

#include <optional>
#include <vector>

#include "follow/cleaned_lines.h"
#include "follow/last_line_end.h"
#include "follow/line_assembler.h"
#include "platform/file_error.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t read_size = std::size_t{64} * 1024;

// How far back the start of an unfinished last line is sought at the start.
constexpr std::uint64_t longest_look_back = LineAssembler::default_longest_piece;

// Where following starts by default: after the last line end, so that a last line
// still without its end shows whole once it has it; at the end when that line is
// longer than is looked back.
std::uint64_t start_of_last_line(platform::FileHandle& file, std::uint64_t size) {
  if (const auto end = last_line_end(file, 0, size, longest_look_back)) return *end;
  return size <= longest_look_back ? 0 : size;
}

// The log opened to read, or nothing when its path names nothing now.
std::optional<platform::FileHandle> open_if_there(const fs::path& path) {
  try {
    return platform::open_input(path);
  } catch (const FileError&) {
    if (!platform::file_info(path)) return std::nullopt;  // removed meanwhile
    throw;
  }
}

class LogFollower {
 public:
  LogFollower(const FollowOptions& options, FollowSink& sink, platform::FolderWatcher& watcher)
      : options_(options),
        name_(platform::path_to_utf8(options.log)),
        sink_(sink),
        watcher_(watcher),
        cleaned_(options.cleaning),
        buffer_(read_size) {}

  LineCounts run();

 private:
  bool open_at_start();
  void open(bool at_end);
  void read_new();
  bool reopen();
  void let_go();
  bool look_at_path();
  void switch_to_new_file(const std::string& why);
  void take_pending();
  void write_out();

  const FollowOptions& options_;
  std::string name_;
  FollowSink& sink_;
  platform::FolderWatcher& watcher_;
  CleanedLines cleaned_;
  LineAssembler lines_;
  platform::FileHandle file_;
  platform::FileIdentity identity_;
  std::uint64_t offset_ = 0;
  bool missing_ = false;  // the log's path names nothing now
  std::vector<char> buffer_;
  std::string out_;
};

LineCounts LogFollower::run() {
  const fs::path folder = options_.log.parent_path();
  watcher_.watch(folder.empty() ? fs::path(".") : folder);
  if (!open_at_start()) return cleaned_.counts();
  sink_.following();
  if (options_.head) cleaned_.begin(out_, platform::path_to_utf8(options_.log.filename()));
  write_out();
  while (!sink_.stopped()) {
    read_new();
    if (sink_.stopped()) break;
    if (look_at_path()) continue;
    let_go();
    watcher_.wait(platform::watch_poll_interval);
  }
  cleaned_.end(out_);
  write_out();
  return cleaned_.counts();
}

// Opens the log, waiting for it when asked to; false when told to stop meanwhile.
bool LogFollower::open_at_start() {
  bool noted = false;
  while (!platform::file_info(options_.log)) {
    if (!options_.wait_for_log) throw FileError(name_, "does not exist");
    if (!noted) sink_.note(name_ + " does not exist yet; waiting for it");
    noted = true;
    if (sink_.stopped()) return false;
    watcher_.wait(platform::watch_poll_interval);
  }
  open(!options_.from_start && !noted);
  return true;
}

void LogFollower::open(bool at_end) {
  file_ = platform::open_input(options_.log);
  const platform::FileInfo info = file_.info();
  if (options_.output && info.identity == *options_.output) {
    throw FileError(name_, "is the output file itself; choose another output file");
  }
  identity_ = info.identity;
  lines_ = LineAssembler();
  offset_ = at_end ? start_of_last_line(file_, info.size) : 0;
  char before = 0;
  if (offset_ > 0 && file_.read_at(offset_ - 1, &before, 1) == 1 && before == '\r') {
    lines_.start_after_carriage_return();
  }
  missing_ = false;
}

// Reads what the log holds past what was read, writing the lines it completes.
void LogFollower::read_new() {
  if (!file_.is_open() && !reopen()) return;
  while (!sink_.stopped()) {
    const std::size_t count = file_.read_at(offset_, buffer_.data(), buffer_.size());
    if (count == 0) return;
    offset_ += count;
    lines_.add(std::string_view(buffer_.data(), count),
               [this](const LinePiece& piece) { cleaned_.add(piece, out_); });
    write_out();
  }
}

// Opens the log again after a wait with it closed; false when its path names nothing
// now or another file, which look_at_path() then takes up.
bool LogFollower::reopen() {
  if (missing_) return false;
  std::optional<platform::FileHandle> file = open_if_there(options_.log);
  if (!file || file->info().identity != identity_) return false;
  file_ = std::move(*file);
  return true;
}

// Closes the log while waiting where an open file would keep the player's programs
// from replacing or removing it. What was read, and where, stays known; only what the
// old file gets after the last read and before it is replaced cannot be read then.
void LogFollower::let_go() {
  if (platform::open_files_block_replacing) file_ = platform::FileHandle();
}

// Looks whether the log is still the file being read; true when following has moved
// to a new file (or the start of the same one), which is then read at once.
bool LogFollower::look_at_path() {
  const std::optional<platform::FileInfo> now = platform::file_info(options_.log);
  if (!now) {
    if (!missing_) sink_.note(name_ + " was removed; waiting for it to come back");
    missing_ = true;
    return false;
  }
  // Once the path named nothing, what stands there is a new file, even should the
  // system have given it the old one's number; a file held open keeps its number.
  if (now->identity != identity_ || (missing_ && !file_.is_open())) {
    switch_to_new_file(missing_ ? " was created again" : " was replaced by another file");
    return true;
  }
  if (now->size < offset_) {
    take_pending();
    sink_.note(name_ + " was truncated; following it from its start");
    lines_ = LineAssembler();
    offset_ = 0;
    return true;
  }
  return false;
}

// Reads the old file to its end, then follows the new one from its start.
void LogFollower::switch_to_new_file(const std::string& why) {
  read_new();
  take_pending();
  sink_.note(name_ + why + "; following the new file from its start");
  open(false);
}

// Writes a last line still without its end, of a file that ends here.
void LogFollower::take_pending() {
  lines_.finish([this](const LinePiece& piece) { cleaned_.add(piece, out_); });
  write_out();
}

void LogFollower::write_out() {
  if (!out_.empty()) {
    sink_.write(out_);
    out_.clear();
  }
  sink_.counted(cleaned_.counts());
}

}  // namespace

LineCounts follow_log(const FollowOptions& options, FollowSink& sink,
                      platform::FolderWatcher& watcher) {
  return LogFollower(options, sink, watcher).run();
}

}  // namespace vorlen
