#pragma once

#include <QString>
#include <filesystem>
#include <functional>

#include "cleaning/cleaning_options.h"
#include "live_follower.h"
#include "live_view.h"

class QLabel;
class QObject;
class QTextEdit;

namespace vorlen::ui {

// The preview while Live is on: the last kept lines of the input, cleaned with the
// settings, and each new one at the bottom as the game writes it; the counts of the
// whole log above them.
class LivePreview {
 public:
  // grew is called on receiver's thread after each batch of new lines.
  LivePreview(QObject* receiver, QTextEdit* view, QLabel* counts, std::function<void()> grew);

  // Shows the input's last kept lines and follows it (again, after a change).
  void start(const std::filesystem::path& input, const vorlen::CleaningOptions& options);
  // Stops following and leaves the view to the still preview.
  void stop();
  bool following() const { return follower_.following(); }

 private:
  void show(const LiveNews& news);

  LiveView view_;
  QLabel* counts_;
  QString note_;
  std::function<void()> grew_;
  LiveFollower follower_;
};

// "Live: K lines kept out of N original lines", with "(the last M shown)" once more
// are kept than shown.
QString live_counts_text(const vorlen::LineCounts& counts, std::size_t shown);

}  // namespace vorlen::ui
