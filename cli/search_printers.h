#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/progress_line.h"
#include "search/search_sink.h"

namespace vorlen::cli {

// What every printer of search results does alike: read errors and skipped files on
// standard error, progress on a terminal, Ctrl+C as a stop.
class CommandSearchSink : public SearchSink {
 public:
  explicit CommandSearchSink(bool progress) : progress_(progress) {}
  void file_failed(const FileError& error) override;
  void file_skipped(std::string_view path, std::string_view reason) override;
  void progress(const SearchProgress& progress) override;
  bool cancelled() override;
  // Takes the progress line away, before other output on the terminal.
  void clear_progress() { progress_.clear(); }

 private:
  ProgressLine progress_;
};

// Results come as they are found, but not a write for every file: what a file
// wrote is flushed at its end when a little time has passed since the last flush
// (the first results at once), or else at the end of a later file.
class OutputPacer {
 public:
  void after_file(std::ostream& out, bool wrote);

 private:
  std::chrono::steady_clock::time_point last_{};
  bool pending_ = false;
};

// What the lines of a search show.
enum class SearchListing { lines, files, counts };

// grep's layout: "PATH:LINE:text" for a hit, "PATH-LINE-text" for a context line,
// "--" between groups; with -l the files with hits, with -c "PATH:COUNT".
class TextSearchPrinter : public CommandSearchSink {
 public:
  TextSearchPrinter(std::ostream& out, SearchListing listing, bool color, bool progress);
  void line(const SearchLine& line) override;
  void group_break() override;
  void file_done(const FileSummary& summary) override;

 private:
  void write_text(const SearchLine& line);

  std::ostream& out_;
  SearchListing listing_;
  bool color_;
  OutputPacer pacer_;
};

// One JSON object a line for each hit, with the lines around it: for scripts.
class JsonSearchPrinter : public CommandSearchSink {
 public:
  JsonSearchPrinter(std::ostream& out, std::size_t before, std::size_t after, bool progress);
  void line(const SearchLine& line) override;
  void file_done(const FileSummary& summary) override;

 private:
  struct Pending {
    std::uint64_t number = 0;
    std::string head;  // the object's members before its context
    std::vector<std::string> before;
    std::vector<std::string> after;
  };
  void write_ready(std::uint64_t number);
  void write(const Pending& hit);

  std::ostream& out_;
  std::size_t before_;
  std::size_t after_;
  std::deque<Pending> pending_;  // hits whose lines after are still to come
  std::deque<std::pair<std::uint64_t, std::string>> recent_;  // the last lines shown
  OutputPacer pacer_;
};

// The text as a JSON string, quotes included. Bytes that are not UTF-8 become U+FFFD.
std::string json_string(std::string_view text);

}  // namespace vorlen::cli
