/*
 * Records what a search sends to its sink, so that tests can compare it after the run. A search
 * calls the sink for lines, group breaks and finished or failed files, and each call adds to plain
 * vectors in the order it came. The sink can also end a search: line sets a flag after a given
 * number of hits, and the search reads it through cancelled.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cleaning/string_source.h"
#include "search/file_search.h"
#include "search/search_sink.h"

namespace vorlen::test {

// What a search sent, as text: "path:line:text" for a hit, "path-line-text" for a
// context line, "--" between groups, "failed: ..." for a file that failed.
class CollectingSink : public SearchSink {
 public:
  // Owns copies of all its texts, as the line passed to the sink is only lent for the call.
  struct Hit {
    std::uint64_t number = 0;
    std::uint64_t byte_offset = 0;
    std::string text;
    std::vector<TextSpan> matches;
    std::string time;
    std::string channel;
    SpeakerKind speaker_kind = SpeakerKind::none;
    std::string speaker;
    std::string character;
  };

  void line(const SearchLine& line) override {
    lines.push_back(std::string(line.path) + (line.hit ? ":" : "-") + std::to_string(line.number) +
                    (line.hit ? ":" : "-") + std::string(line.text));
    // Context lines end here: they appear in lines but neither in hits nor in the count that
    // cancels.
    if (!line.hit) return;
    hits.push_back({line.number,
                    line.byte_offset,
                    std::string(line.text),
                    {line.matches.begin(), line.matches.end()},
                    line.time ? format_log_time(*line.time) : "",
                    std::string(line.channel),
                    line.speaker.kind,
                    std::string(line.speaker.name),
                    std::string(line.character)});
    if (cancel_after_hits != 0 && hits.size() >= cancel_after_hits) cancel = true;
  }
  void group_break() override { lines.emplace_back("--"); }
  void file_done(const FileSummary& summary) override {
    done.push_back(std::string(summary.path) + ":" + std::to_string(summary.hits));
  }
  // Failures share the vector with the lines, so their place among the results can be checked too.
  void file_failed(const FileError& error) override {
    lines.push_back(std::string("failed: ") + error.what());
  }
  bool cancelled() override { return cancel; }

  std::vector<std::string> lines;
  std::vector<Hit> hits;
  std::vector<std::string> done;
  // 0 sets no limit. The flag below stays set once raised, so a sink that has cancelled needs
  // resetting before another search.
  std::size_t cancel_after_hits = 0;
  bool cancel = false;
};

inline SearchOptions searching_for(std::string text) {
  SearchOptions options;
  options.patterns = {std::move(text)};
  return options;
}

// Searches a log held in memory, handed out chunk bytes at a time.
inline FileOutcome search_text(CollectingSink& sink, const SearchOptions& options,
                               const std::string& log, std::size_t chunk,
                               const FileToSearch& file = {"f", ""}) {
  // Each call builds a new search and source, while the sink keeps adding to what it already
  // holds.
  FileSearch search(options, sink);
  StringSource source(log, chunk);
  return search.run(source, file, {});
}

}  // namespace vorlen::test
