#pragma once

#include <QFrame>

#include "cleaning/output_format.h"

class QComboBox;

namespace vorlen::ui {

// The row below the left end of "Process!": the format the kept lines are written in.
class FormatRow final : public QFrame {
  Q_OBJECT

 public:
  explicit FormatRow(QWidget* parent = nullptr);

  vorlen::OutputFormat format() const;

 signals:
  void changed();

 private:
  QComboBox* cmb_format = nullptr;
};

}  // namespace vorlen::ui
