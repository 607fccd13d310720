#pragma once

// Interrupt requests (Ctrl+C, a polite kill) turned into a flag that a run checks
// between lines, so that it can stop cleanly and leave no half-written file behind.

namespace vorlen::platform {

// From now on SIGINT and SIGTERM (Ctrl+C and console close on Windows) only set the
// flag; a second request while the first is being handled ends the program at once.
void catch_interrupts();

// The signal number of the first request caught, or 0 when none came.
int interrupt_requested();

}  // namespace vorlen::platform
