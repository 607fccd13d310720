#pragma once

#include <QFrame>
#include <QString>

#include "cleaning/scene_filter.h"

class QLabel;
class QLineEdit;

namespace vorlen::ui {

// The scene to cut out, in a row below the channel selection: keep the lines from a
// time on, up to a time, and holding one of some texts.
class SceneRow final : public QFrame {
  Q_OBJECT

 public:
  explicit SceneRow(QWidget* parent = nullptr);

  // The scene as the entries say it; a limit that is no time is left out, and
  // problem() tells.
  vorlen::SceneOptions scene() const;
  // Why the From and To entries cannot make a range; empty when they can.
  QString problem() const;
  // Puts a range into From and To ("YYYY/MM/DD HH:MM:SS"), telling of one change.
  void set_range(const QString& from, const QString& to);
  // While Live follows the log, the row says that the preview lets From and To go.
  void set_live_following(bool following);

 signals:
  void changed();

 private:
  QLineEdit* ent_from = nullptr;
  QLineEdit* ent_to = nullptr;
  QLineEdit* ent_contains = nullptr;
  QLabel* lbl_live_scene = nullptr;
};

}  // namespace vorlen::ui
