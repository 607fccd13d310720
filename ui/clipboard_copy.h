#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "cleaning/output_format.h"
#include "preview.h"
#include "preview_pane.h"

class QLabel;
class QThreadPool;

namespace vorlen::ui {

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
  // Tells a copy still going to stop, and waits for it.
  ~ClipboardCopy() override;

  void copy();

 private:
  void tell(const QString& text);
  void finish(const preview::Result& result, std::uint64_t generation, vorlen::OutputFormat format);

  PreviewPane::Source source_;
  QLabel* status_;
  std::shared_ptr<std::atomic<std::uint64_t>> generation_ =
      std::make_shared<std::atomic<std::uint64_t>>(0);
  std::unique_ptr<QThreadPool> pool_;
};

}  // namespace vorlen::ui
