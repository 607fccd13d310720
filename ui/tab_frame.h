#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QFrame;
class QGridLayout;
class QLineEdit;

namespace vorlen::ui {

// A tab frame of the notebook: a grid whose column 0, the entries, takes the extra
// width, and whose rows stay packed at the top of the page. Rows 0 and 1 hold an entry
// with the button that opens its chooser, row 2 the character name. Each tab also has
// a pane, shown beside the notebook while the tab is.
class TabFrame : public QWidget {
  Q_OBJECT

 public:
  // The widget beside the notebook that belongs to this tab.
  QWidget* pane() const { return pane_; }
  QGridLayout* grid() const;

 protected:
  TabFrame(const QString& name, QWidget* pane);

  // An entry and the button that opens its chooser, side by side in a row.
  struct PathRow {
    QString entry;
    QString entry_holds;  // the accessible name: what the entry holds
    QString button;
    QString button_text;
    std::function<void()> chooser;
  };
  QLineEdit* add_path_row(int row, const PathRow& path);
  // The name frame at row 2: a label, and the entry that takes the extra width.
  QFrame* add_charname_frame(const QString& suffix, const QString& label, QLineEdit*& entry);

  // The label of the name frame of the multi-file and organise tabs.
  static const QString detected_charname_label;
  // The last row of a tab's grid; the row below it takes the extra height.
  static constexpr int last_row = 11;

 private:
  QWidget* pane_;
};

}  // namespace vorlen::ui
