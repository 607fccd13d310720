// The boundary of every run of the window: nothing a run throws reaches the event loop.
#include <QLineEdit>
#include <exception>
#include <new>

#include "cleaning/file_error.h"
#include "core_text.h"
#include "dialogs.h"
#include "gui.h"
#include "path_text.h"
#include "window_texts.h"

namespace vorlen::ui {

// Taking a pointer to member lets one try block serve different actions of the window. The
// exception is passed on as an exception_ptr, the same form in which run_ended receives what a run
// threw.
void GUI::run_guarded(void (GUI::*action)(), const QLineEdit* file_entry) {
  try {
    (this->*action)();
  } catch (...) {
    report_run_exception(std::current_exception(), file_entry);
  }
}

void GUI::report_run_exception(std::exception_ptr thrown, const QLineEdit* file_entry) {
  std::string reason;
  try {
    // Rethrown to find out its type. std::bad_alloc has to be caught before its base
    // std::exception, or its fixed text would never be used.
    std::rethrow_exception(std::move(thrown));
  } catch (const std::bad_alloc&) {
    reason = "not enough memory to go on";
  } catch (const std::exception& error) {
    reason = error.what();
  } catch (...) {
    reason = "an unknown failure";
  }
  const vorlen::FileError error(path_from_text(file_entry->text()).string(), reason);
  dialogs.show_error(this, window_texts::run_error_title,
                     QStringLiteral("The run stopped.\n\n") + file_and_reason(error));
}

}  // namespace vorlen::ui
