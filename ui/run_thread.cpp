#include "run_thread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <stdexcept>
#include <utility>

namespace vorlen::ui {

namespace {

// What the run's calls to the window throw once the window is going away: the core
// ends a run that meets it like a failure, with the output left as it was.
struct WindowGone : std::runtime_error {
  WindowGone() : std::runtime_error("the window was closed during the run") {}
};

}  // namespace

RunThread::~RunThread() {
  if (!thread_) return;
  abandoned_ = true;
  cancel_ = true;
  // The run may be waiting for a call of on_window: deliver them (each then only
  // throws) until it has ended.
  while (!thread_->wait(QDeadlineTimer(10))) {
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  }
}

void RunThread::start(std::function<void()> work, Ended ended) {
  if (busy_) return;
  busy_ = true;
  cancel_ = false;
  thrown_ = nullptr;
  ended_ = std::move(ended);
  thread_.reset(QThread::create([this, work = std::move(work)] {
    try {
      work();
    } catch (...) {
      thrown_ = std::current_exception();
    }
  }));
  connect(thread_.get(), &QThread::finished, this, &RunThread::thread_ended, Qt::QueuedConnection);
  thread_->start();
}

void RunThread::thread_ended() {
  if (!thread_ || abandoned_) return;
  thread_->wait();  // finished is sent just before the thread's last instructions
  thread_.reset();
  busy_ = false;
  const Ended ended = std::exchange(ended_, nullptr);
  ended(std::exchange(thrown_, nullptr));
}

void RunThread::on_window(const std::function<void()>& call) {
  if (abandoned_) throw WindowGone();
  std::exception_ptr thrown;
  QMetaObject::invokeMethod(
      this,
      [this, &call, &thrown] {
        if (abandoned_) {
          thrown = std::make_exception_ptr(WindowGone());
          return;
        }
        try {
          call();
        } catch (...) {
          thrown = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (thrown) std::rethrow_exception(thrown);
}

void RunThread::post(std::function<void()> call) {
  QMetaObject::invokeMethod(
      this,
      [this, call = std::move(call)] {
        if (busy_ && !abandoned_) call();
      },
      Qt::QueuedConnection);
}

}  // namespace vorlen::ui
