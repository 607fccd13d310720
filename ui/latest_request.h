#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace vorlen::ui {

// Runs requests on worker threads where only the latest counts: each new request makes
// those before it stale, so that their results are dropped unseen, and their work,
// which is told, may stop early. The result of the latest is handed to show on this
// object's thread. Serves every pane that previews, lists or copies.
class LatestRequest final : public QObject {
  Q_OBJECT

 public:
  // True once a newer request has come, or the older ones were dropped.
  using Stale = std::function<bool()>;

  // threads: how many may run at once (a stale one still stopping, and the newest).
  explicit LatestRequest(QObject* parent = nullptr, int threads = 2);
  // Makes every request stale and waits for their work to end.
  ~LatestRequest() override;

  // Runs work(stale) on a worker thread, then show(result) here unless a newer request
  // came in the meantime. work and show must be copyable.
  template <class Work, class Show>
  void run(Work work, Show show);
  // Makes the requests going stale: none of their results will be shown.
  void drop() { ++*generation_; }
  // Waits until no work runs (a result may still be queued).
  void wait() { pool_->waitForDone(); }

 private:
  std::shared_ptr<std::atomic<std::uint64_t>> generation_ =
      std::make_shared<std::atomic<std::uint64_t>>(0);
  std::unique_ptr<QThreadPool> pool_;
};

template <class Work, class Show>
void LatestRequest::run(Work work, Show show) {
  const std::uint64_t generation = ++*generation_;
  Stale stale = [counter = generation_, generation] { return *counter != generation; };
  pool_->start([this, generation, stale, work = std::move(work), show = std::move(show)] {
    auto result = work(stale);
    // Queued to this object: once it is gone, the call is dropped with it.
    QMetaObject::invokeMethod(
        this,
        [this, generation, show, result = std::move(result)] {
          if (*generation_ == generation) show(result);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace vorlen::ui
