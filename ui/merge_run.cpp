// "Merge" on the multi-file tab: the chosen logs into one raw log where the save
// chooser says, its report in a box, and the merged log then the single-file tab's
// input, ready to clean, cut and post.
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "batch/charname_from_file.h"
#include "batch/multi_file_plan.h"
#include "core_text.h"
#include "dialogs.h"
#include "gui.h"
#include "merge/log_merge.h"
#include "merge/merge_report.h"
#include "page_scroll.h"
#include "path_text.h"
#include "platform/path_utf8.h"
#include "run_controller.h"
#include "show_in_folder.h"
#include "window_texts.h"

namespace vorlen::ui {

namespace {

const QString merged_title = QStringLiteral("Logs merged");
const QString merge_needs_two_title = QStringLiteral("Nothing to merge");
const QString merge_needs_two_message =
    QStringLiteral("Choose two logs or more in \"Input files\" to merge them into one.");
// Follows the output's path.
const QString replace_with_merge_question =
    QStringLiteral(" looks like a chat log. Replace it with the merged log?");

// Tells the window, from the run's thread, how far the merge has got; asks it whether
// to stop, and before a raw chat log is replaced.
class MergeProgress final : public vorlen::CleanRunObserver {
 public:
  using Ask = std::function<bool(const std::filesystem::path&)>;
  MergeProgress(RunController& run, Ask ask) : run_(run), ask_(std::move(ask)) {}

  void started() override { run_.show_progress(QStringLiteral("Merging... 0%")); }
  void progress(const vorlen::CleanProgress& progress) override {
    const std::uint64_t percent =
        progress.input_size == 0 ? 100 : progress.bytes_read * 100 / progress.input_size;
    run_.show_progress(QStringLiteral("Merging... %1%").arg(std::min<std::uint64_t>(percent, 100)));
  }
  bool cancelled() override { return run_.cancel_requested(); }
  bool replace_raw_log(const std::filesystem::path& output) override {
    bool replace = false;
    run_.on_window([&] { replace = ask_(output); });
    return replace;
  }

 private:
  RunController& run_;
  Ask ask_;
};

// The logs of the list, each the character's in its file name or else the one typed
// in the multi-file tab; throws FileError naming a log that has neither.
vorlen::MergeRequest merge_request(const std::vector<std::string>& inputs,
                                   const std::string& name_field) {
  vorlen::MergeRequest request;
  for (const std::string& input : inputs) {
    const std::filesystem::path path = vorlen::platform::path_from_utf8(input);
    std::string name =
        vorlen::charname_from_file_name(vorlen::platform::path_to_utf8(path.filename()))
            .value_or(name_field);
    if (name.empty()) {
      throw vorlen::FileError(input,
                              "its file name holds no log_NAME: type the character's name in "
                              "the tab's name field");
    }
    request.logs.push_back({path, input, std::move(name), std::nullopt});
  }
  return request;
}

// The report, then the warnings, each on a line of its own.
QString merged_message(const vorlen::MergeResult& result, const QString& output) {
  QString message = text_from_utf8(vorlen::merge_report_text(result, output.toStdString()));
  for (const vorlen::MergeWarning& warning : vorlen::merge_warnings(result)) {
    message += QStringLiteral("\n") + text_from_utf8(warning.text);
    if (warning.offset_not_found) {
      message += QStringLiteral(" (vorlen-logs merge --offset sets it by hand)");
    }
  }
  return message;
}

}  // namespace

void GUI::merge_files() {
  const std::vector<std::string> inputs =
      vorlen::split_input_list(path_bytes_from_text(ent_input_multi->text()));
  if (inputs.size() < 2) {
    dialogs.show_error(this, merge_needs_two_title, merge_needs_two_message);
    return;
  }
  const QString first = text_from_path_bytes(inputs.front());
  const QString output = dialogs.save_file(this, directory_part(first), window_texts::file_filter);
  if (output.isEmpty()) return;
  const vorlen::MergeRequest request =
      merge_request(inputs, ent_charname_multi->text().toStdString());
  run_controller->start(RunController::Kind::cleaning, ent_input_multi, [=, this] {
    MergeProgress observer(*run_controller, [this](const std::filesystem::path& path) {
      return dialogs.ask_question(this, window_texts::replace_raw_log_title,
                                  text_from_path(path) + replace_with_merge_question);
    });
    const vorlen::MergeResult result =
        vorlen::merge_logs(request, path_from_text(output), &observer);
    run_controller->on_window([&] { logs_merged(result, output); });
  });
}

// On the window's thread, at the merge's end: a failure in the box of the files that
// could not be read or written; a merge done in a box of its own, after which the
// merged log is the single-file tab's input.
void GUI::logs_merged(const vorlen::MergeResult& result, const QString& output) {
  if (result.run.error) {
    run_controller->set_status(QStringLiteral("Merge failed!"));
    run_controller->add_failed_file(*result.run.error);
    return;
  }
  if (result.run.end == vorlen::CleanEnd::cancelled) {
    run_controller->set_status(QStringLiteral("Merge cancelled: ") + output +
                               QStringLiteral(" was left as it was"));
    return;
  }
  if (!result.run.ok()) {  // a chat log at the output, kept
    run_controller->set_status(QStringLiteral("Merge not written: ") + output +
                               QStringLiteral(" was left as it was"));
    return;
  }
  const QString message = merged_message(result, output);
  run_controller->set_status(message.section(QLatin1Char('\n'), 0, 0));
  run_controller->report_at_end([this, message, output] {
    const bool open_folder =
        dialogs.show_done(this, merged_title, message, QStringLiteral("Show in folder"));
    set_input_path(output);
    ntb_file_selection->setCurrentWidget(scr_single_file);
    if (open_folder) show_in_folder->open_folder(QFileInfo(output).absolutePath());
  });
}

}  // namespace vorlen::ui
