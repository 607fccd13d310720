/*
 * Prints results in grep's manner and holds what both printers share: messages on standard error,
 * the progress line and the check for Ctrl+C. In the listing of lines, output comes from line()
 * and group_break(); in the other two, file_done() writes one row for a file with hits. Before
 * printing, the progress line is cleared so that the two do not mix on a terminal. OutputPacer
 * decides at the end of each file whether to flush.
 */
#include "cli/search_printers.h"

#include <iostream>

#include "platform/interrupts.h"

namespace vorlen::cli {
namespace {

// grep's colours: file name, line number, separator, match.
constexpr const char* path_color = "\033[35m";
constexpr const char* number_color = "\033[32m";
constexpr const char* separator_color = "\033[36m";
constexpr const char* match_color = "\033[01;31m";
constexpr const char* no_color = "\033[0m";

std::string megabytes(std::uint64_t bytes) {
  // Integer division cuts rather than rounds: 1,999,999 bytes show as 1 MB.
  return std::to_string(bytes / 1000000) + " MB";
}

}  // namespace

void CommandSearchSink::file_failed(const FileError& error) {
  progress_.clear();
  std::cerr << "vorlen-logs: " << error.what() << std::endl;
}

void CommandSearchSink::file_skipped(std::string_view path, std::string_view reason) {
  progress_.clear();
  std::cerr << "vorlen-logs: skipped " << path << ": " << reason << std::endl;
}

void CommandSearchSink::progress(const SearchProgress& progress) {
  progress_.show("searching: " + std::to_string(progress.files) + " files, " +
                 megabytes(progress.bytes));
}

bool CommandSearchSink::cancelled() {
  return platform::interrupt_requested() != 0;
}

TextSearchPrinter::TextSearchPrinter(std::ostream& out, SearchListing listing, bool color,
                                     bool progress)
    : CommandSearchSink(progress), out_(out), listing_(listing), color_(color) {}

void TextSearchPrinter::line(const SearchLine& line) {
  if (listing_ != SearchListing::lines) return;
  clear_progress();
  const char separator = line.hit ? ':' : '-';
  if (color_) {
    out_ << path_color << line.path << separator_color << separator << number_color << line.number
         << separator_color << separator << no_color;
  } else {
    out_ << line.path << separator << line.number << separator;
  }
  write_text(line);
  out_ << '\n';
  // Coloured output is flushed line by line; without colour the flushing is left to the pacer at
  // the end of a file.
  if (color_) out_.flush();
}

void TextSearchPrinter::write_text(const SearchLine& line) {
  if (!color_ || line.matches.empty()) {
    out_ << line.text;
    return;
  }
  std::size_t done = 0;
  // The spans must be in ascending order and not overlap, or span.begin - done would wrap round.
  // In "a red fox" with the span 2 to 5, "a " is plain, "red" coloured, and " fox" is left for the
  // line after the loop.
  for (const TextSpan& span : line.matches) {
    out_ << line.text.substr(done, span.begin - done) << match_color
         << line.text.substr(span.begin, span.end - span.begin) << no_color;
    done = span.end;
  }
  out_ << line.text.substr(done);
}

void TextSearchPrinter::group_break() {
  if (listing_ != SearchListing::lines) return;
  out_ << (color_ ? std::string(separator_color) + "--" + no_color : std::string("--")) << '\n';
}

void TextSearchPrinter::file_done(const FileSummary& summary) {
  // Files without hits get no row, not even a count of 0.
  if (summary.hits > 0 && listing_ != SearchListing::lines) {
    clear_progress();
    out_ << summary.path << (listing_ == SearchListing::files ? "" : ":");
    if (listing_ == SearchListing::counts) out_ << summary.hits;
    out_ << '\n';
  }
  pacer_.after_file(out_, summary.hits > 0);
}

void OutputPacer::after_file(std::ostream& out, bool wrote) {
  constexpr auto flush_interval = std::chrono::milliseconds(50);
  // Output held back by an earlier file still counts, so a file that wrote nothing can trigger its
  // flush. After a flush at 0 ms, results at 30 ms wait and a file ending at 60 ms sends them out.
  // If no later file comes, the flush in SearchCommand::run() does it.
  pending_ = pending_ || wrote;
  if (!pending_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ < flush_interval) return;
  out.flush();
  last_ = now;
  pending_ = false;
}

}  // namespace vorlen::cli
