#include <csignal>

#include "platform/interrupts.h"

namespace vorlen::platform {
namespace {

// The one piece of state that a signal handler may touch.
volatile std::sig_atomic_t requested = 0;

extern "C" void on_interrupt(int signal_number) {
  if (requested != 0) {
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    return;
  }
  requested = signal_number;
}

}  // namespace

void catch_interrupts() {
  std::signal(SIGINT, on_interrupt);
  std::signal(SIGTERM, on_interrupt);
}

int interrupt_requested() {
  return requested;
}

}  // namespace vorlen::platform
