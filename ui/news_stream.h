#pragma once

#include <functional>
#include <mutex>
#include <utility>

namespace vorlen::ui {

// The news a worker gathers for the window, under a lock. The worker changes the news
// gathered; the first change after the window last took them says so, and the worker
// then asks the window to take() them. So the window gets the news in batches as large
// as it is slow, with never more than one call waiting for it. Serves the search and
// Live.
template <class News>
class NewsStream {
 public:
  // What a take leaves for the next batch, from what it took (the totals so far).
  using Carry = std::function<News(const News& taken)>;

  explicit NewsStream(Carry carry = {}) : carry_(std::move(carry)) {}

  // The worker's side: applies change(news); true when the window is to be asked.
  template <class Change>
  [[nodiscard]] bool update(Change&& change) {
    const std::lock_guard lock(mutex_);
    std::forward<Change>(change)(news_);
    return !std::exchange(announced_, true);
  }
  // Applies change(news) without asking the window: the next news brings it.
  template <class Change>
  void update_quietly(Change&& change) {
    const std::lock_guard lock(mutex_);
    std::forward<Change>(change)(news_);
  }

  // The window's side: the news since the last take.
  News take() {
    const std::lock_guard lock(mutex_);
    announced_ = false;
    News taken = std::exchange(news_, {});
    if (carry_) news_ = carry_(taken);
    return taken;
  }

 private:
  Carry carry_;
  std::mutex mutex_;
  News news_{};
  bool announced_ = false;  // the window was asked and has not taken them yet
};

}  // namespace vorlen::ui
