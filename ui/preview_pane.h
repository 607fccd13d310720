#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "cleaning/cleaning_options.h"
#include "cleaning/output_format.h"
#include "live_preview.h"
#include "preview.h"

class QLabel;
class QTextBrowser;
class QTimer;

namespace vorlen::ui {

class LatestRequest;
class ToggleButton;

// The preview beside the notebook: the settings run on the chosen input into memory,
// on a worker thread, a moment after the last change, shown as the result looks (a
// forum's post for BBCode and Markdown, the page for HTML) or, with Code on, as its
// code. A newer change makes an older
// run stop, and its result is never shown. With Live on, the preview follows the
// input as it grows instead (LivePreview).
class PreviewPane final : public QWidget {
  Q_OBJECT

 public:
  // What to preview, read when the moment has come.
  struct Settings {
    std::filesystem::path input;  // empty when none is chosen
    vorlen::CleaningOptions options;
    QString problem;  // why the settings make no run; empty when they do
  };
  using Source = std::function<Settings()>;

  explicit PreviewPane(Source source, QWidget* parent = nullptr);
  // Tells the runs still going to stop, and waits for them.
  ~PreviewPane() override;

  // The computation, by default preview::run (tests slow it down).
  void set_worker(preview::Worker worker);
  // Waits until no preview is being computed (its result may still be queued).
  void finish_workers();

  // A setting changed: a new preview a moment after the last change.
  void settings_changed();

  // Whether Live is following the input now.
  bool live_following() const { return live_->following(); }

 signals:
  // Live began or ended following the input: the scene's From and To are let go while
  // it follows.
  void live_changed(bool following);
  // Live showed new lines of the input.
  void live_grew();

 private:
  void start();
  void live_toggled();
  void show_result(const preview::Result& result, vorlen::OutputFormat format);
  // The text shown, as the format looks (a forum's post, a page) or as its code.
  void render();
  void tell_live();

  Source source_;
  ToggleButton* btn_live = nullptr;
  ToggleButton* btn_preview_code = nullptr;  // the format's code instead of its look
  QLabel* lbl_preview_counts = nullptr;
  QTextBrowser* txt_preview = nullptr;
  QTimer* timer_ = nullptr;
  preview::Worker worker_ = &preview::run;
  LatestRequest* requests_ = nullptr;
  QString text_;  // of the still preview shown
  vorlen::OutputFormat format_ = vorlen::OutputFormat::text;
  std::unique_ptr<LivePreview> live_;
  bool was_following_ = false;  // as live_changed last told
};

}  // namespace vorlen::ui
