#pragma once

#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "news_stream.h"
#include "platform/file_error.h"
#include "search/search_options.h"
#include "search/search_run.h"
#include "search/search_sink.h"
#include "search_hit.h"

namespace vorlen::ui {

// What a search has found since the window last looked.
struct SearchNews {
  std::vector<SearchHit> hits;  // new hits for the table
  std::uint64_t found = 0;      // hits found so far, in the table or beyond its limit
  vorlen::SearchProgress progress;
  std::vector<vorlen::FileError> failures;  // new files that could not be read
  bool finished = false;
  vorlen::SearchSummary summary;  // once finished
  QString error;                  // once finished: why the search could not run
};

// A search on a worker thread and the window that shows it meet here. The worker adds
// what it finds; the first news after the window's last look calls notify (on the
// worker's thread), which asks the window to take() them. So the window gets the hits
// in batches as large as it is slow, and never more than one call waits for it.
class SearchJob {
 public:
  using Notify = std::function<void(const SearchJob& job)>;

  explicit SearchJob(Notify notify);

  // The window's side.
  void cancel() { cancelled_ = true; }
  SearchNews take();

  // The worker's side.
  bool cancel_requested() const { return cancelled_; }
  void add_hit(SearchHit hit);
  void count_hit();
  void add_failure(const vorlen::FileError& error);
  void set_progress(const vorlen::SearchProgress& progress);
  void finish(const vorlen::SearchSummary& summary, const QString& error);

 private:
  template <class Change>
  void update(Change&& change);

  Notify notify_;
  std::atomic<bool> cancelled_ = false;
  NewsStream<SearchNews> news_;
};

// The most hits a table holds; the others are only counted.
inline constexpr std::size_t max_shown_hits = 20000;

// Turns what a search finds into news for a job: the first max_shown hits, the count of
// all, the first files that could not be read, the progress; asks the job for a cancel.
class JobSink : public vorlen::SearchSink {
 public:
  explicit JobSink(SearchJob& job, std::size_t max_shown = max_shown_hits)
      : job_(job), max_shown_(max_shown) {}

  void line(const vorlen::SearchLine& line) override;
  void file_failed(const vorlen::FileError& error) override;
  void progress(const vorlen::SearchProgress& progress) override { job_.set_progress(progress); }
  bool cancelled() override { return job_.cancel_requested(); }

 private:
  std::shared_ptr<const HitFile> file_of(const vorlen::SearchLine& line);

  SearchJob& job_;
  std::size_t max_shown_;
  std::size_t shown_ = 0;
  std::size_t failures_ = 0;
  std::shared_ptr<const HitFile> file_;  // of the hits that came last
};

// Runs a search on the calling thread, telling job through sink what it finds, until
// the end or a cancel. Never throws: a failure of the whole search finishes the job
// with its reason.
void run_search(SearchJob& job, const std::vector<std::filesystem::path>& paths,
                const vorlen::SearchOptions& options, JobSink& sink);

}  // namespace vorlen::ui
