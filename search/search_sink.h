#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cleaning/log_time.h"
#include "cleaning/speaker.h"
#include "platform/file_error.h"

namespace vorlen {

// A stretch of a line's text, in bytes.
struct TextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;

  friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

// A line that a search shows: a hit, or a context line around one. Views stay
// valid during the call only.
struct SearchLine {
  std::string_view path;              // the file, as the walk met it (UTF-8)
  std::uint64_t number = 0;           // 1 for the first line of the file
  std::uint64_t byte_offset = 0;      // where the line begins in the file
  std::string_view text;              // the line without its colour tags and line end
  bool hit = false;                   // else a context line; the fields below are a hit's
  std::span<const TextSpan> matches;  // where the patterns stand in text
  std::optional<LogTime> time;        // the line's, or that of the dated line before it
  std::string_view channel;           // "SAY", "SYSTEM/XP" ...; empty when unknown
  LineSpeaker speaker;
  std::string_view character;  // the log's own character, from its file name; may be empty
};

struct SearchProgress {
  std::uint64_t files = 0;  // files searched to the end
  std::uint64_t bytes = 0;  // bytes read, in all files
};

struct FileSummary {
  std::string_view path;
  std::uint64_t hits = 0;
  std::uint64_t bytes = 0;
};

// Where a search sends what it finds, as it finds it: the command line prints it,
// the window fills a table, tests collect it. Called on the searching thread.
class SearchSink {
 public:
  virtual ~SearchSink() = default;
  virtual void line(const SearchLine& line) = 0;
  // Between two groups of lines that do not touch, when context lines are shown.
  virtual void group_break() {}
  virtual void file_done(const FileSummary& /*summary*/) {}
  // A file that could not be read to the end; the search goes on with the next.
  virtual void file_failed(const FileError& error) = 0;
  // Something met by the walk that is not read (a pipe, a link to nothing).
  virtual void file_skipped(std::string_view /*path*/, std::string_view /*reason*/) {}
  virtual void progress(const SearchProgress& /*progress*/) {}
  // Asked between blocks of bytes and at each hit: true stops the search there.
  virtual bool cancelled() { return false; }
};

}  // namespace vorlen
