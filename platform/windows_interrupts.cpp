// Ctrl+C, Ctrl+Break and the console being closed, on Windows. The handler runs on a
// thread of its own, so the flag is atomic.
#include <windows.h>

#include <atomic>
#include <csignal>

#include "platform/interrupts.h"

namespace vorlen::platform {
namespace {

std::atomic<int> requested{0};

BOOL WINAPI on_console_event(DWORD event) {
  const int signal_number = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM;
  int expected = 0;
  // A second request: the system's own handler ends the program at once.
  if (!requested.compare_exchange_strong(expected, signal_number)) return FALSE;
  return TRUE;
}

}  // namespace

void catch_interrupts() {
  ::SetConsoleCtrlHandler(on_console_event, TRUE);
}

int interrupt_requested() {
  return requested.load();
}

}  // namespace vorlen::platform
