#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "cleaning/byte_block.h"

namespace vorlen {

// One block of a run: its input, and what a worker made of it.
struct WorkBlock {
  ByteBlock input;
  // The last line before the block that begins with a timestamp: the head of the
  // message that the block's first lines may continue (empty: none).
  std::string message_head;
  std::string output;
  std::uint64_t lines_read = 0;
  std::uint64_t lines_kept = 0;
  std::vector<std::string> notes;  // what a first reading of a run that reads twice noted
  // For a run that stops after a number of kept lines: where the output stood and how
  // many lines were read after each kept line.
  struct KeptEnd {
    std::size_t output_size = 0;
    std::uint64_t lines_read = 0;
  };
  std::vector<KeptEnd> kept_ends;
  std::exception_ptr error;  // what the worker threw
};

// The three steps of a run over blocks, each given a block:
struct BlockSteps {
  // Fills the block's input with the next part of the run; false when there is none.
  // Called on the calling thread only.
  std::function<bool(WorkBlock&)> fill;
  // Works on a filled block, on any of the threads: worker 0 is the calling thread,
  // workers 1 and on the helpers, and each may keep state of its own under its number.
  std::function<void(WorkBlock&, int worker)> work;
  // Takes a worked block, in the order of the fills, on the calling thread; false ends
  // the run there, and the blocks still in flight are dropped.
  std::function<bool(WorkBlock&)> take;
};

// The most helpers a run starts beside the calling thread.
inline constexpr int max_block_helpers = 3;

// Runs the steps over every block on the calling thread and up to helpers more (at
// most max_block_helpers), a few blocks in flight for each, until fill finds no more
// or take says to stop. The helpers work while the calling thread fills, takes and
// works too; without helpers (one processor, or none could be started) the calling
// thread does it all. What a step throws ends the run and comes out of it, after the
// helpers stop; what work throws comes out when its block's turn to be taken comes.
void run_blocks_in_order(const BlockSteps& steps, int helpers);

}  // namespace vorlen
