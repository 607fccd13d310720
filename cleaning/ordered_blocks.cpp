#include "cleaning/ordered_blocks.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vorlen {
namespace {

constexpr std::size_t slot_count = 2 * (static_cast<std::size_t>(max_block_helpers) + 1);

class BlockQueue {
 public:
  explicit BlockQueue(const BlockSteps& steps) : steps_(steps) {}

  void run(int helpers) {
    start_helpers(std::min(helpers, max_block_helpers));
    try {
      drive();
    } catch (...) {
      stop_helpers();
      throw;
    }
    stop_helpers();
  }

 private:
  enum class State { free, filled, taken, done };

  WorkBlock& block(std::size_t sequence) { return blocks_[sequence % slot_count]; }
  State& state(std::size_t sequence) { return states_[sequence % slot_count]; }

  void start_helpers(int count) {
    for (int worker = 1; worker <= count; ++worker) {
      try {
        helpers_.emplace_back([this, worker] { help(worker); });
      } catch (const std::system_error&) {
        return;  // No more threads to be had: those started do it all.
      }
    }
  }

  void stop_helpers() {
    if (helpers_.empty()) return;
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
    helpers_.clear();
  }

  // Works on the block of the given number; the lock is held on entry and on exit.
  void work_on(std::size_t sequence, int worker, std::unique_lock<std::mutex>& lock) {
    state(sequence) = State::taken;
    lock.unlock();
    WorkBlock& worked = block(sequence);
    try {
      steps_.work(worked, worker);
    } catch (...) {
      worked.error = std::current_exception();
    }
    lock.lock();
    state(sequence) = State::done;
  }

  void help(int worker) {
    std::unique_lock lock(mutex_);
    while (true) {
      changed_.wait(lock, [this] { return stopping_ || unworked_ < filled_; });
      if (stopping_) return;
      work_on(unworked_++, worker, lock);
      changed_.notify_all();
    }
  }

  // The calling thread's part: fill while a slot is free, take the oldest block once
  // it is done, and work on the next one rather than wait.
  void drive() {
    std::unique_lock lock(mutex_);
    while (true) {
      if (!input_done_ && filled_ - taken_ < slot_count) {
        fill_next(lock);
      } else if (taken_ < filled_ && state(taken_) == State::done) {
        if (!take_oldest(lock)) return;
      } else if (unworked_ < filled_) {
        work_on(unworked_++, 0, lock);
      } else if (input_done_ && taken_ == filled_) {
        return;
      } else {
        changed_.wait(lock);
      }
    }
  }

  void fill_next(std::unique_lock<std::mutex>& lock) {
    WorkBlock& next = block(filled_);
    lock.unlock();
    next.output.clear();
    next.lines_read = 0;
    next.lines_kept = 0;
    next.notes.clear();
    next.kept_ends.clear();
    next.error = nullptr;
    const bool filled = steps_.fill(next);
    lock.lock();
    if (!filled) {
      input_done_ = true;
      return;
    }
    state(filled_) = State::filled;
    ++filled_;
    lock.unlock();
    changed_.notify_all();
    lock.lock();
  }

  // Whether the run goes on.
  bool take_oldest(std::unique_lock<std::mutex>& lock) {
    WorkBlock& oldest = block(taken_);
    lock.unlock();
    if (oldest.error) std::rethrow_exception(oldest.error);
    const bool goes_on = steps_.take(oldest);
    lock.lock();
    state(taken_) = State::free;
    ++taken_;
    return goes_on;
  }

  const BlockSteps& steps_;
  std::array<WorkBlock, slot_count> blocks_;
  std::array<State, slot_count> states_{};
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t filled_ = 0;    // blocks filled so far
  std::size_t unworked_ = 0;  // the first filled block that nobody works on yet
  std::size_t taken_ = 0;     // blocks taken so far
  bool input_done_ = false;
  bool stopping_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace

void run_blocks_in_order(const BlockSteps& steps, int helpers) {
  BlockQueue(steps).run(helpers);
}

}  // namespace vorlen
