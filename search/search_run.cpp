#include "search/search_run.h"

#include "batch/charname_from_file.h"
#include "organise/log_tree_walk.h"
#include "organise/record_files.h"
#include "platform/files.h"
#include "platform/path_utf8.h"
#include "search/file_search.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

// Thrown out of the walk when the sink cancels.
struct Cancelled {};

class PathSearch {
 public:
  PathSearch(const SearchOptions& options, SearchSink& sink)
      : sink_(sink), search_(options, sink) {}

  void search_path(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
      fail(FileError(platform::path_to_utf8(path), "no such file or folder"));
    } else if (status.type() == fs::file_type::directory) {
      walk_log_tree(path, [this](const TreeFile& file) {
        if (!is_organiser_record(platform::path_to_utf8(file.path.filename()))) {
          search_tree_file(file);
        }
        return WalkNext::go_on;
      });
    } else {
      search_file(path);
    }
  }

  const SearchSummary& summary() const { return summary_; }
  void cancelled() { summary_.cancelled = true; }

 private:
  void search_tree_file(const TreeFile& file) {
    if (file.skip_reason) {
      sink_.file_skipped(platform::path_to_utf8(file.path), *file.skip_reason);
      return;
    }
    search_file(file.path);
  }

  void search_file(const fs::path& path) {
    FileToSearch file{
        platform::path_to_utf8(path),
        charname_from_file_name(platform::path_to_utf8(path.filename())).value_or("")};
    if (!search_.filter().wants_log_of(file.character)) return;
    platform::FileHandle handle;
    try {
      handle = platform::open_input(path);
    } catch (const FileError& error) {
      fail(error);
      return;
    }
    FileSource source(handle);
    const FileOutcome outcome = search_.run(source, file, {summary_.files, summary_.bytes});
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

  SearchSink& sink_;
  FileSearch search_;
  SearchSummary summary_;
};

}  // namespace

SearchSummary search_paths(const std::vector<fs::path>& paths, const SearchOptions& options,
                           SearchSink& sink) {
  check_search_options(options);
  PathSearch search(options, sink);
  try {
    for (const fs::path& path : paths) search.search_path(path);
  } catch (const Cancelled&) {
    search.cancelled();
  }
  return search.summary();
}

}  // namespace vorlen
