#pragma once

#include <QFrame>

#include "cleaning/output_format.h"

class QComboBox;
class QPushButton;

namespace vorlen::ui {

class ToggleButton;

// The row below the left end of "Process!": the format the kept lines are written in,
// how speakers are shown in it, and Copy, which puts the whole result on the clipboard.
class FormatRow final : public QFrame {
  Q_OBJECT

 public:
  explicit FormatRow(QWidget* parent = nullptr);

  vorlen::OutputFormat format() const;
  // Each speaker's name in a colour of its own (bold in Markdown).
  bool colour_speakers() const;
  // Every speaker but the log's own character written as "Player 1", "Player 2" ...
  bool anonymise_others() const;

  QPushButton* copy_button() const { return btn_copy; }

 signals:
  // The format or a speaker toggle changed.
  void changed();

 private:
  QComboBox* cmb_format = nullptr;
  ToggleButton* btn_colour_speakers = nullptr;
  ToggleButton* btn_anonymise_others = nullptr;
  QPushButton* btn_copy = nullptr;
};

}  // namespace vorlen::ui
