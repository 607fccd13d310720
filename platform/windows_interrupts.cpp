// Ctrl+C, Ctrl+Break and the console being closed, on Windows. The handler runs on a
// thread of its own, so the flag is atomic.
#include <windows.h>

#include <atomic>
#include <csignal>

#include "platform/interrupts.h"

namespace vorlen::platform {
namespace {

std::atomic<int> requested{0};
constexpr DWORD close_grace_milliseconds = 4000;

BOOL WINAPI on_console_event(DWORD event) {
  const int signal_number = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM;
  int expected = 0;
  // A second request: the system's own handler ends the program at once.
  if (!requested.compare_exchange_strong(expected, signal_number)) return FALSE;
  // Closing the console ends the process as soon as this returns: wait here, within
  // the few seconds the system allows, so that the run can stop and clean up first
  // (the process ends while this thread sleeps).
  if (signal_number == SIGTERM) ::Sleep(close_grace_milliseconds);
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
