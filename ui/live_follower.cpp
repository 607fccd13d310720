/*
 * Follows one log on a worker thread and carries its cleaned lines to the receiver's thread. The
 * worker's NewsSink changes the pending LiveNews in the session, and when that calls for it, post
 * queues a call to the receiver, where deliver takes the batch and hands it on. The thread and the
 * LiveFollower share the session, while queued calls hold it weakly, so that one arriving after
 * stop does nothing.
 */
#include "live_follower.h"

#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <stdexcept>
#include <utility>

#include "core_text.h"
#include "follow/log_follower.h"
#include "news_stream.h"
#include "platform/file_error.h"
#include "platform/folder_watcher.h"

namespace vorlen::ui {

struct LiveFollower::Session {
  // What a take leaves: the counts of the whole log so far.
  NewsStream<LiveNews> news{[](const LiveNews& taken) {
    // Lines, note and error start empty again; without the copy, a batch that brings only a note
    // would lose the totals.
    LiveNews next;
    next.counts = taken.counts;
    return next;
  }};
  std::atomic<bool> stop{false};
  std::unique_ptr<vorlen::platform::FolderWatcher> watcher;
  std::function<void()> post;  // asks the window's thread to take the news
};

namespace {

// Gathers what the follower writes into whole lines of news.
class NewsSink final : public vorlen::FollowSink {
 public:
  NewsSink(LiveFollower::Session& session, std::size_t kept_lines)
      : session_(session), kept_lines_(kept_lines) {}

  // Text may hold several lines or part of one: "ab\r\ncd" adds "ab" and keeps "cd" in partial_
  // until a later write brings its line end.
  void write(std::string_view text) override {
    tell([&](LiveNews& news) {
      for (std::size_t end = text.find('\n'); end != std::string_view::npos;
           end = text.find('\n')) {
        partial_.append(text.substr(0, end));
        // Tested on partial_ and not on text, so that a '\r' that ended the piece before is
        // dropped too.
        if (!partial_.empty() && partial_.back() == '\r') partial_.pop_back();
        add_line(news.lines);
        text.remove_prefix(end + 1);
      }
      partial_.append(text);  // a piece of a line too long to come at once
    });
  }

  void note(const std::string& message) override {
    tell([&](LiveNews& news) { news.note = text_from_utf8(message); });
  }

  void counted(const vorlen::LineCounts& counts) override {
    tell([&](LiveNews& news) { news.counts = counts; });
  }

  bool stopped() override { return session_.stop; }

  void fail(const char* reason) {
    tell([&](LiveNews& news) { news.error = text_from_utf8(reason); });
  }

 private:
  void add_line(std::deque<std::string>& lines) {
    lines.push_back(std::move(partial_));
    // A moved-from string has no certain content, so it is emptied before the next line.
    partial_.clear();
    if (lines.size() > kept_lines_) lines.pop_front();
  }

  template <class Change>
  void tell(Change&& change) {
    if (session_.news.update(std::forward<Change>(change))) session_.post();
  }

  LiveFollower::Session& session_;
  std::size_t kept_lines_;
  std::string partial_;
};

void follow(LiveFollower::Session& session, std::size_t kept_lines,
            const vorlen::FollowOptions& options) {
  NewsSink sink(session, kept_lines);
  // An exception leaving the thread's function would end the program, so it becomes the error of
  // the news.
  try {
    vorlen::follow_log(options, sink, *session.watcher);
  } catch (const std::exception& error) {
    sink.fail(error.what());
  }
}

}  // namespace

LiveFollower::LiveFollower(QObject* receiver, std::size_t kept_lines, Deliver deliver)
    : receiver_(receiver), kept_lines_(kept_lines), deliver_(std::move(deliver)) {}

LiveFollower::~LiveFollower() {
  stop();
}

void LiveFollower::start(const std::filesystem::path& log, const vorlen::CleaningOptions& options) {
  stop();
  auto session = std::make_shared<Session>();
  // The session owns post, so a shared pointer in here would keep the session alive for ever.
  session->post = [this, receiver = receiver_, weak = std::weak_ptr<Session>(session)] {
    QMetaObject::invokeMethod(
        receiver,
        [this, weak] {
          if (const std::shared_ptr<Session> current = weak.lock()) deliver(current);
        },
        Qt::QueuedConnection);
  };
  session_ = session;
  vorlen::FollowOptions follow_options;
  follow_options.log = log;
  follow_options.cleaning = options;
  follow_options.from_start = true;
  follow_options.wait_for_log = true;
  follow_options.head = false;
  try {
    session->watcher = std::make_unique<vorlen::platform::FolderWatcher>();
  } catch (const vorlen::FileError& error) {
    // No thread runs, but session_ stays set: deliver passes the error on, and following() remains
    // true until stop.
    NewsSink(*session, kept_lines_).fail(error.what());
    return;
  }
  thread_ = std::thread([session, kept_lines = kept_lines_, follow_options] {
    follow(*session, kept_lines, follow_options);
  });
}

void LiveFollower::stop() {
  if (!session_) return;
  // The flag is set before the wake, so that the woken follower finds it.
  session_->stop = true;
  if (session_->watcher) session_->watcher->wake();
  if (thread_.joinable()) thread_.join();
  session_.reset();  // news still on its way finds no session
}

void LiveFollower::deliver(const std::shared_ptr<Session>& session) {
  if (session != session_) return;
  LiveNews news = session->news.take();
  deliver_(std::move(news));
}

}  // namespace vorlen::ui
