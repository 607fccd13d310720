/*
 * Runs a search and gathers what it finds into news that a receiver takes in batches. run_search
 * passes the JobSink to search_paths; the sink turns lines and failures into calls on the
 * SearchJob, which change the pending news and may notify. take hands the gathered news over, and
 * finish closes the run with a summary or an error.
 */
#include "search_job.h"

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "core_text.h"
#include "path_text.h"
#include "report_box.h"

namespace vorlen::ui {

namespace {

// The files that could not be read are listed up to this many; the others are counted.
constexpr std::size_t max_listed_failures = listed_files_limit;

// bad_alloc is caught before std::exception, its base, or its own text would never be reached. The
// last handler covers thrown values of other types.
QString reason_of(std::exception_ptr thrown) {
  try {
    std::rethrow_exception(std::move(thrown));
  } catch (const std::bad_alloc&) {
    return QStringLiteral("not enough memory to go on");
  } catch (const std::exception& error) {
    return text_from_utf8(error.what());
  } catch (...) {
    return QStringLiteral("an unknown failure");
  }
}

}  // namespace

// The function given to news_ makes the news that follows a taken one. The count and progress
// carry on as running values, while hits and failures start empty, so none is delivered twice.
SearchJob::SearchJob(Notify notify)
    : notify_(std::move(notify)), news_([](const SearchNews& taken) {
        SearchNews next;
        next.found = taken.found;
        next.progress = taken.progress;
        return next;
      }) {}

template <class Change>
void SearchJob::update(Change&& change) {
  // notify_ is called only when news_.update returns true, not necessarily for every change.
  if (news_.update(std::forward<Change>(change))) notify_(*this);
}

SearchNews SearchJob::take() {
  return news_.take();
}

void SearchJob::add_hit(SearchHit hit) {
  update([&hit](SearchNews& news) {
    news.hits.push_back(std::move(hit));
    ++news.found;
  });
}

void SearchJob::count_hit() {
  // Only counted: no news of its own, the next progress brings the count.
  news_.update_quietly([](SearchNews& news) { ++news.found; });
}

void SearchJob::add_failure(const vorlen::FileError& error) {
  update([&error](SearchNews& news) { news.failures.push_back(error); });
}

void SearchJob::set_progress(const vorlen::SearchProgress& progress) {
  update([&progress](SearchNews& news) { news.progress = progress; });
}

void SearchJob::finish(const vorlen::SearchSummary& summary, const QString& error) {
  update([&summary, &error](SearchNews& news) {
    news.finished = true;
    news.summary = summary;
    news.error = error;
  });
}

void JobSink::line(const vorlen::SearchLine& line) {
  if (!line.hit) return;
  // Past max_shown_ a hit is no longer built or stored, only counted, so found can exceed the
  // number of hits delivered.
  if (shown_ == max_shown_) {
    job_.count_hit();
    return;
  }
  ++shown_;
  job_.add_hit(make_search_hit(line, file_of(line)));
}

void JobSink::file_failed(const vorlen::FileError& error) {
  // The old value is compared, so exactly the first max_listed_failures failures are passed on,
  // while failures_ goes on counting.
  if (failures_++ < max_listed_failures) job_.add_failure(error);
}

// One HitFile for all the hits of a file: they come one file after the other.
std::shared_ptr<const HitFile> JobSink::file_of(const vorlen::SearchLine& line) {
  // Only the latest file is remembered. Hits of an earlier file keep its HitFile alive through
  // their own shared pointers; a path met again after another gets a new one.
  if (!file_ || file_->path != line.path) {
    const std::string path(line.path);
    file_ = std::make_shared<const HitFile>(
        HitFile{path, text_from_path_bytes(path), text_from_utf8(line.character)});
  }
  return file_;
}

void run_search(SearchJob& job, const std::vector<std::filesystem::path>& paths,
                const vorlen::SearchOptions& options, JobSink& sink) {
  vorlen::SearchSummary summary;
  QString error;
  try {
    // If this throws, summary keeps its initial values and the reason goes into error. Catching
    // here lets finish still report the end, without which the receiver would wait for it.
    summary = vorlen::search_paths(paths, options, sink);
  } catch (...) {
    error = reason_of(std::current_exception());
  }
  job.finish(summary, error);
}

}  // namespace vorlen::ui
