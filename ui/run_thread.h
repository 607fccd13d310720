#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

namespace vorlen::ui {

// One run at a time on a thread of its own, and the two ways its work reaches the
// window's thread, the only one that touches widgets: on_window runs a call there and
// waits for it (a box, a question, the fields of the next file), post runs one there
// later without waiting (a progress text). Calls reach the window in the order made.
class RunThread final : public QObject {
  Q_OBJECT

 public:
  using Ended = std::function<void(std::exception_ptr thrown)>;

  RunThread() = default;
  // Cancels a run still going and waits for its end, without calling its end action.
  ~RunThread() override;

  // From the window's thread.
  bool busy() const { return busy_; }
  // Runs work on the thread; once it has returned, ended is called on the window's
  // thread with what work threw (null when nothing). Nothing while busy.
  void start(std::function<void()> work, Ended ended);
  void cancel() { cancel_ = true; }

  // From the run's thread.
  bool cancel_requested() const { return cancel_; }
  // Rethrows what call throws; throws when the window is going away instead.
  void on_window(const std::function<void()>& call);
  // Dropped when the run has ended before it comes to the window's turn.
  void post(std::function<void()> call);

 private:
  void thread_ended();

  std::unique_ptr<QThread> thread_;
  Ended ended_;
  std::exception_ptr thrown_;  // written by the run's thread before it ends
  bool busy_ = false;
  std::atomic<bool> cancel_ = false;
  std::atomic<bool> abandoned_ = false;
};

}  // namespace vorlen::ui
