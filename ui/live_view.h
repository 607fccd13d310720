#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <deque>
#include <string>

#include "cleaning/line_formatter.h"

class QTextEdit;

namespace vorlen::ui {

// A text view that lines are added to at its bottom while it holds at most
// max_lines of them, dropping the oldest. The view stays at the bottom while it is
// there; scrolled up, the lines in sight stay in sight as lines come and go.
class LiveView final : public QObject {
  Q_OBJECT

 public:
  LiveView(QTextEdit* view, std::size_t max_lines);

  // Empties the view for lines in the format (an HTML page's lines are paragraphs).
  void begin(const vorlen::FormatOptions& format, const std::string& title);
  // Adds lines (raw bytes in the format, without their ends).
  void add(const std::deque<std::string>& lines);
  // The view is left to others: it no longer follows its bottom.
  void end() { active_ = false; }

 private:
  void insert(const QString& text);
  void replace(const QString& text);
  int drop_oldest();  // how many lines it dropped
  void stay_in_sight(int old_top_block, int dropped, int old_offset);

  QTextEdit* view_;
  std::size_t max_lines_;
  bool active_ = false;
  bool html_ = false;
  QString html_head_;      // of the page, for an HTML view
  bool at_bottom_ = true;  // the player has not scrolled up
};

}  // namespace vorlen::ui
