#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cleaning/log_files.h"
#include "search/byte_scan.h"
#include "search/hit_filter.h"
#include "search/line_bytes.h"
#include "search/search_options.h"
#include "search/search_sink.h"
#include "search/text_matcher.h"

namespace vorlen {

struct FileToSearch {
  std::string path;       // UTF-8, as the sink shows it
  std::string character;  // the log's own character, as its file name writes it
};

struct FileOutcome {
  std::uint64_t hits = 0;
  std::uint64_t bytes = 0;
  bool stopped = false;            // the sink cancelled
  std::optional<FileError> error;  // reading failed here, after the hits before it
};

// Searches one log after the other, in blocks of bytes: the byte scan finds the
// few lines that may hold a pattern, and only those are decoded, folded and filtered.
// Memory holds one block (and the longest line met, and the lines of context before
// a hit), whatever the size of the log.
class FileSearch {
 public:
  FileSearch(const SearchOptions& options, SearchSink& sink);
  FileSearch(const FileSearch&) = delete;
  FileSearch& operator=(const FileSearch&) = delete;

  // Reads the source to its end, or until the sink cancels or the file has all the hits
  // it may give, or a read fails.
  // progress_base counts what came before this file, for the sink's progress.
  FileOutcome run(ByteSource& source, const FileToSearch& file, SearchProgress progress_base);

  const HitFilter& filter() const { return filter_; }

 private:
  struct State;

  void read_all(ByteSource& source, State& state);
  void fill(ByteSource& source, State& state);
  void search_region(State& state, std::size_t to);
  void consider(State& state, const LineBounds& line, std::size_t candidate);
  bool is_sure_hit(const LineBounds& line, std::size_t candidate) const;
  bool is_hit(State& state, const LineBounds& line);
  std::size_t nearest_dated_line(State& state, std::size_t begin) const;
  std::string_view dated_line_for(State& state, const LineBounds& line) const;
  void emit_hit(State& state, const LineBounds& line);
  void count_hit(State& state);
  void emit_context_before(State& state, const LineBounds& hit, std::uint64_t number);
  void emit_context(State& state, const LineBounds& line, std::uint64_t number);
  static std::uint64_t line_number(State& state, const char* data, std::size_t begin);
  void keep_for_next_block(State& state, std::size_t complete);

  const SearchOptions& options_;
  SearchSink& sink_;
  TextMatcher matcher_;
  ByteScan scan_;
  HitFilter filter_;
  bool sure_hits_;  // hits only counted, and the scan's find alone may tell one
  std::vector<char> buffer_;
  std::string display_;  // the line being looked at, without colour tags
  std::string context_display_;
  std::vector<TextSpan> spans_;
  std::vector<std::size_t> starts_;
};

}  // namespace vorlen
