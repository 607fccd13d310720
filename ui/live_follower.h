#pragma once

#include <QString>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "cleaning/clean_file.h"
#include "cleaning/cleaning_options.h"

class QObject;

namespace vorlen::ui {

// What a followed log gave since it was last shown.
struct LiveNews {
  std::deque<std::string> lines;  // new cleaned lines without their ends, oldest first
  vorlen::LineCounts counts;      // of the whole log so far
  QString note;                   // the latest word on the log (replaced, removed ...)
  QString error;                  // why following ended
};

// Follows a log on a thread of its own, cleaning what it holds and then each line
// as the log gets it whole, and hands the news to the window's thread a batch at a
// time: while the window is busy showing one batch the next gathers, holding only
// the newest kept_lines lines. Reads only what the log gets, and never writes a file.
class LiveFollower {
 public:
  // Called on receiver's thread with each batch.
  using Deliver = std::function<void(LiveNews)>;

  LiveFollower(QObject* receiver, std::size_t kept_lines, Deliver deliver);
  LiveFollower(const LiveFollower&) = delete;
  LiveFollower& operator=(const LiveFollower&) = delete;
  // Stops following.
  ~LiveFollower();

  // Follows log from its start with the options, after stopping what went before;
  // news of what went before is never delivered.
  void start(const std::filesystem::path& log, const vorlen::CleaningOptions& options);
  // Stops following and waits for the thread's end.
  void stop();
  bool following() const { return session_ != nullptr; }

  struct Session;

 private:
  void deliver(const std::shared_ptr<Session>& session);

  QObject* receiver_;
  std::size_t kept_lines_;
  Deliver deliver_;
  std::shared_ptr<Session> session_;
  std::thread thread_;
};

}  // namespace vorlen::ui
