#include "search/search_run.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "batch/charname_from_file.h"
#include "organise/log_tree_walk.h"
#include "platform/files.h"
#include "platform/path_utf8.h"
#include "search/file_search.h"
#include "search/line_recorder.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

// Thrown out of the walk when the sink cancels.
struct Cancelled {};

// Files met but not yet handed on, at most; the ones after the first may be searched
// ahead of their turn by a second thread, each keeping at most max_recorded_bytes of
// lines (a file with more is searched again in its turn). Only for speed: over a 1 GB
// archive of day files it takes 45 % off the time of a search, counting or listing,
// for a rare word as for a common one; none off that of a single log.
constexpr std::size_t files_in_flight = 8;
constexpr std::size_t max_recorded_bytes = std::size_t{512} << 10;
constexpr auto cancel_poll = std::chrono::milliseconds(20);

// Something the sink hears of, in the order the walk met it.
struct Entry {
  enum class State { waiting, taken, done };

  fs::path path;
  FileToSearch file;
  std::optional<std::string> skip_reason;  // met but not to be read
  std::optional<FileError> missing;        // a path given that is not there
  State state = State::waiting;
  // Filled by a search ahead of its turn:
  bool searched_ahead = false;
  FileOutcome outcome;
  RecordedLines lines;

  bool to_search() const { return !skip_reason && !missing; }
};

Entry entry_for(const fs::path& path) {
  Entry entry;
  entry.path = path;
  entry.file = {platform::path_to_utf8(path),
                charname_from_file_name(platform::path_to_utf8(path.filename())).value_or("")};
  return entry;
}

class PathSearch {
 public:
  PathSearch(const SearchOptions& options, SearchSink& sink) : sink_(sink), search_(options, sink) {
    if (std::thread::hardware_concurrency() < 2) return;
    ahead_.emplace(options, max_recorded_bytes, stop_, nullptr);
    ahead_own_.emplace(options, max_recorded_bytes, stop_, &sink);
    try {
      helper_ = std::thread([this] { help(); });
    } catch (const std::system_error&) {
      ahead_own_.reset();  // no second thread: every file is searched in its turn
    }
  }
  PathSearch(const PathSearch&) = delete;
  PathSearch& operator=(const PathSearch&) = delete;

  ~PathSearch() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    if (helper_.joinable()) helper_.join();
  }

  void search_path(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
      Entry entry = entry_for(path);
      entry.missing = FileError(entry.file.path, "no such file or folder");
      add(std::move(entry));
    } else if (status.type() == fs::file_type::directory) {
      walk_log_tree(path, [this](const TreeFile& file) {
        Entry entry = entry_for(file.path);
        entry.skip_reason = file.skip_reason;
        add(std::move(entry));
        return WalkNext::go_on;
      });
    } else {
      add(entry_for(path));
    }
  }

  // Hands on every file still in flight.
  void finish() {
    while (!in_flight_empty()) step();
  }

  const SearchSummary& summary() const { return summary_; }
  void cancelled() { summary_.cancelled = true; }

 private:
  // A search of files into recordings, for the files searched ahead of their turn.
  struct AheadSearch {
    AheadSearch(const SearchOptions& options, std::size_t max_bytes, const std::atomic<bool>& stop,
                SearchSink* also_ask)
        : recorder(max_bytes, stop, also_ask), search(options, recorder) {}
    LineRecorder recorder;
    FileSearch search;
  };

  void add(Entry entry) {
    if (entry.to_search() && !search_.filter().wants_log_of(entry.file.character)) return;
    {
      const std::lock_guard lock(mutex_);
      in_flight_.push_back(std::make_unique<Entry>(std::move(entry)));
    }
    changed_.notify_all();
    while (in_flight_size() > files_in_flight) step();
  }

  // Hands on the first file in flight: searched now when nobody took it, handed on
  // when searched ahead; while the other thread searches it, this one searches the
  // next file nobody took, ahead of its turn.
  void step() {
    std::unique_lock lock(mutex_);
    Entry& first = *in_flight_.front();
    if (first.state == Entry::State::taken) {
      if (Entry* next = next_waiting(); next != nullptr && ahead_own_) {
        take_and_search_ahead(lock, *next, *ahead_own_);
        lock.unlock();
        if (sink_.cancelled()) throw Cancelled{};
      } else {
        changed_.wait_for(lock, cancel_poll);
        lock.unlock();
        if (sink_.cancelled()) throw Cancelled{};
      }
      return;
    }
    first.state = Entry::State::done;
    std::unique_ptr<Entry> entry = std::move(in_flight_.front());
    in_flight_.pop_front();
    lock.unlock();
    hand_on(*entry);
  }

  void hand_on(Entry& entry) {
    if (entry.missing) {
      fail(*entry.missing);
    } else if (entry.skip_reason) {
      sink_.file_skipped(entry.file.path, *entry.skip_reason);
    } else if (entry.searched_ahead && !entry.outcome.stopped) {
      entry.lines.replay(sink_, entry.file.path, entry.file.character);
      sink_.progress({summary_.files + 1, summary_.bytes + entry.outcome.bytes});
      count(entry.file, entry.outcome);
    } else {
      search_now(entry);
    }
  }

  void search_now(const Entry& entry) {
    platform::FileHandle handle;
    try {
      handle = platform::open_input(entry.path);
    } catch (const FileError& error) {
      fail(error);
      return;
    }
    FileSource source(handle);
    count(entry.file, search_.run(source, entry.file, {summary_.files, summary_.bytes}));
  }

  void count(const FileToSearch& file, const FileOutcome& outcome) {
    if (outcome.error) fail(*outcome.error);
    summary_.hits += outcome.hits;
    summary_.bytes += outcome.bytes;
    summary_.files_with_hits += outcome.hits > 0 ? 1 : 0;
    ++summary_.files;
    sink_.file_done({file.path, outcome.hits, outcome.bytes});
    if (outcome.stopped || sink_.cancelled()) throw Cancelled{};
  }

  void fail(const FileError& error) {
    ++summary_.failed;
    sink_.file_failed(error);
  }

  // The second thread: searches the first file nobody took, ahead of its turn.
  void help() {
    AheadSearch& ahead = *ahead_;
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, [this] { return stop_ || next_waiting() != nullptr; });
      if (stop_) return;
      take_and_search_ahead(lock, *next_waiting(), ahead);
    }
  }

  // Searches entry into a recording, the lock released meanwhile.
  void take_and_search_ahead(std::unique_lock<std::mutex>& lock, Entry& entry, AheadSearch& ahead) {
    entry.state = Entry::State::taken;
    lock.unlock();
    search_ahead(entry, ahead);
    lock.lock();
    entry.state = Entry::State::done;
    changed_.notify_all();
  }

  static void search_ahead(Entry& entry, AheadSearch& ahead) {
    try {
      platform::FileHandle handle = platform::open_input(entry.path);
      FileSource source(handle);
      entry.outcome = ahead.search.run(source, entry.file, {});
      entry.searched_ahead = !ahead.recorder.overflowed();
    } catch (const std::exception&) {
      entry.searched_ahead = false;  // searched again in its turn, which tells why
    }
    entry.lines = ahead.recorder.take();
  }

  // The first file in flight after the first that nobody took; the lock held.
  Entry* next_waiting() {
    for (std::size_t i = 1; i < in_flight_.size(); ++i) {
      Entry& entry = *in_flight_[i];
      if (entry.state == Entry::State::waiting && entry.to_search()) return &entry;
    }
    return nullptr;
  }

  std::size_t in_flight_size() {
    const std::lock_guard lock(mutex_);
    return in_flight_.size();
  }
  bool in_flight_empty() { return in_flight_size() == 0; }

  SearchSink& sink_;
  FileSearch search_;
  SearchSummary summary_;
  std::optional<AheadSearch> ahead_;      // the second thread's
  std::optional<AheadSearch> ahead_own_;  // this thread's, while the other holds the first
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Entry>> in_flight_;
  std::thread helper_;
};

}  // namespace

SearchSummary search_paths(const std::vector<fs::path>& paths, const SearchOptions& options,
                           SearchSink& sink) {
  check_search_options(options);
  PathSearch search(options, sink);
  try {
    for (const fs::path& path : paths) search.search_path(path);
    search.finish();
  } catch (const Cancelled&) {
    search.cancelled();
  }
  return search.summary();
}

}  // namespace vorlen
