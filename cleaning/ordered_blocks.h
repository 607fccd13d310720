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
  std::exception_ptr error;        // what the worker threw
};

// The three steps of a run over blocks, each given a block:
struct BlockSteps {
  // Fills the block's input with the next part of the run; false when there is none.
  // Called on the calling thread only.
  std::function<bool(WorkBlock&)> fill;
  // Works on a filled block, on either thread: worker 0 is the calling thread,
  // worker 1 the helper, and each may keep state of its own under its number.
  std::function<void(WorkBlock&, int worker)> work;
  // Takes a worked block, in the order of the fills, on the calling thread.
  std::function<void(WorkBlock&)> take;
};

// Runs the steps over every block on two threads, at most a few blocks in flight.
// The helper works while the calling thread fills, takes and works too; without a
// helper (one processor, or none could be started) the calling thread does it all.
// What a step throws ends the run and comes out of it, after the helper stops; what
// work throws comes out when its block's turn to be taken comes.
void run_blocks_in_order(const BlockSteps& steps, bool with_helper);

}  // namespace vorlen
