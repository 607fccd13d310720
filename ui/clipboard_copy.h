#pragma once

#include <QObject>
#include <QString>
#include <cstddef>

#include "cleaning/output_format.h"
#include "preview.h"
#include "preview_pane.h"

class QLabel;

namespace vorlen::ui {

class LatestRequest;

// A result larger than this is not put on the clipboard: a file holds it better.
inline constexpr std::size_t max_copy_bytes = std::size_t{8} * 1024 * 1024;

// Copy: the whole result of the settings on the chosen input, computed on a worker
// thread, put on the clipboard as the format's text (HTML also as rich text). The
// status label tells how many lines were copied, or why nothing was. A newer Copy
// drops an older one still going.
class ClipboardCopy final : public QObject {
  Q_OBJECT

 public:
  ClipboardCopy(PreviewPane::Source source, QLabel* status, QObject* parent = nullptr);

  void copy();
  // The settings, the input or the tab changed: what the status said of a copy no
  // longer holds, and a copy still going is dropped.
  void forget();

 private:
  void tell(const QString& text);
  void finish(const preview::Result& result, vorlen::OutputFormat format);

  PreviewPane::Source source_;
  QLabel* status_;
  LatestRequest* requests_;  // a copy still going stops when the object goes
};

}  // namespace vorlen::ui
