/*
 * Runs numbered blocks through run_blocks_in_order and checks which reach take, and in what order.
 * NumberedRun supplies the three steps: fill writes the next number, work turns input into output
 * on whichever thread has the block, and take records the output. A test sets the count and the
 * point of a stop or a failure, then compares taken with expected(). Worker 0 is the calling
 * thread and higher numbers are helpers.
 */
#include "cleaning/ordered_blocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vorlen {
namespace {

// Blocks numbered 0 to count - 1; work writes the number doubled, the helper now and
// then slowly so that the calling thread overtakes it; take records what it gets.
struct NumberedRun {
  std::size_t count = 0;
  std::size_t filled = 0;
  std::size_t throw_in_work_at = SIZE_MAX;
  std::size_t throw_in_fill_at = SIZE_MAX;
  std::size_t stop_after = SIZE_MAX;  // take says to stop after this many blocks
  std::vector<std::string> taken;
  // Atomic because work may run on several threads at once. The plain members filled and taken
  // depend on fill calls not overlapping one another, and likewise take calls.
  std::atomic<int> worked_by_helper = 0;
  std::atomic<int> highest_worker = 0;

  // The steps capture this, so the NumberedRun must stay alive and in place until the run is over.
  BlockSteps steps() {
    BlockSteps steps;
    steps.fill = [this](WorkBlock& block) {
      // Tested before the number is used up, so with 50 the blocks 0 to 49 are filled and filled
      // stays at 50.
      if (filled == throw_in_fill_at) throw std::runtime_error("fill failed");
      if (filled == count) return false;
      block.input.assign(std::to_string(filled++));
      return true;
    };
    steps.work = [this](WorkBlock& block, int worker) {
      const std::size_t number = std::stoul(std::string(block.input.view()));
      if (number == throw_in_work_at) throw std::runtime_error("work failed");
      if (worker > highest_worker) highest_worker = worker;
      if (worker != 0) {
        ++worked_by_helper;
        // A helper lingers on each seventh block, so later blocks can be finished first and the
        // run has to put them back in order.
        if (number % 7 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      // The digits are written twice, not multiplied: 12 gives "1212".
      block.output = std::string(block.input.view()) + std::string(block.input.view());
    };
    steps.take = [this](WorkBlock& block) {
      taken.push_back(block.output);
      // The block is recorded before the answer is given, so with stop_after 3 the third block is
      // still taken.
      return taken.size() < stop_after;
    };
    return steps;
  }

  std::vector<std::string> expected(std::size_t up_to) const {
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < up_to; ++i)
      numbers.push_back(std::to_string(i) + std::to_string(i));
    return numbers;
  }
};

TEST(OrderedBlocks, TakesEveryBlockOnceInTheOrderOfTheFills) {
  for (const int helpers : {0, 1, max_block_helpers}) {
    NumberedRun run;
    run.count = 200;
    run_blocks_in_order(run.steps(), helpers);
    EXPECT_EQ(run.taken, run.expected(200)) << "helpers: " << helpers;
    // An upper bound only, since the calling thread may finish the blocks before a helper gets
    // one.
    EXPECT_LE(run.highest_worker, helpers);
    if (helpers == 0) {
      EXPECT_EQ(run.worked_by_helper, 0);
    }
  }
}

TEST(OrderedBlocks, NothingToFillTakesNothing) {
  NumberedRun run;
  run_blocks_in_order(run.steps(), max_block_helpers);
  EXPECT_TRUE(run.taken.empty());
}

// A run that has all it wants (a preview) or is cancelled stops at once, whatever
// is still in flight, and the helper with it.
TEST(OrderedBlocks, ATakeThatSaysStopEndsTheRunThere) {
  for (const int helpers : {0, 1, max_block_helpers}) {
    for (const std::size_t stop_after : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
      NumberedRun run;
      run.count = 100;
      run.stop_after = stop_after;
      run_blocks_in_order(run.steps(), helpers);
      EXPECT_EQ(run.taken, run.expected(stop_after)) << "helpers: " << helpers;
      // Filling may run ahead of the stop by at most two blocks for each possible thread, the
      // calling one included.
      EXPECT_LE(run.filled, stop_after + 2 * (max_block_helpers + 1))
          << "blocks read ahead of the stop";
    }
  }
}

TEST(OrderedBlocks, AFailedBlockEndsTheRunAfterTheBlocksBeforeIt) {
  for (const int helpers : {0, 1, max_block_helpers}) {
    NumberedRun run;
    run.count = 100;
    run.throw_in_work_at = 37;
    EXPECT_THROW(run_blocks_in_order(run.steps(), helpers), std::runtime_error);
    // Blocks after 37 may have been worked on already, but none may be taken: the result is
    // exactly 0 to 36.
    EXPECT_EQ(run.taken, run.expected(37)) << "helpers: " << helpers;
  }
}

TEST(OrderedBlocks, AFailedFillEndsTheRunAndStopsTheHelper) {
  NumberedRun run;
  run.count = 100;
  run.throw_in_fill_at = 50;
  EXPECT_THROW(run_blocks_in_order(run.steps(), max_block_helpers), std::runtime_error);
  // How many of the 50 filled blocks were taken before the failure depends on timing, so the test
  // asks only for an unbroken run from 0.
  EXPECT_LE(run.taken.size(), 50U);
  EXPECT_EQ(run.taken, run.expected(run.taken.size()));
}

TEST(OrderedBlocks, AFailedTakeEndsTheRun) {
  NumberedRun run;
  run.count = 100;
  BlockSteps steps = run.steps();
  steps.take = [&run](WorkBlock& block) {
    // Thrown on the eleventh call before anything is recorded, which leaves ten blocks.
    if (run.taken.size() == 10) throw std::runtime_error("disk full");
    run.taken.push_back(block.output);
    return true;
  };
  EXPECT_THROW(run_blocks_in_order(steps, max_block_helpers), std::runtime_error);
  EXPECT_EQ(run.taken, run.expected(10));
}

}  // namespace
}  // namespace vorlen
