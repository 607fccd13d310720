#include "preview.h"

#include "core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/path_utf8.h"

namespace vorlen::ui {

namespace preview {
namespace {

// Stops the run as soon as a newer preview is asked for.
class StaleObserver final : public vorlen::CleanRunObserver {
 public:
  explicit StaleObserver(const std::function<bool()>& stale) : stale_(stale) {}
  bool cancelled() override { return stale_ && stale_(); }

 private:
  const std::function<bool()>& stale_;
};

}  // namespace

Result run(const Request& request) {
  Result result;
  if (request.input.empty()) {
    result.error = QStringLiteral("Choose an input file to see a preview.");
    return result;
  }
  try {
    vorlen::platform::FileHandle file = vorlen::platform::open_input(request.input);
    const vorlen::platform::FileInfo info = file.info();
    vorlen::FileSource source(file, info.kind == vorlen::platform::FileKind::regular);
    StaleObserver observer(request.stale);
    const vorlen::CleanResult run = vorlen::clean_to_memory(
        {source, vorlen::platform::path_to_utf8(request.input), info.identity, info.size},
        result.text, request.options, max_kept_lines, &observer);
    result.counts = run.counts;
    result.complete = run.ok() && run.counts.filtered_lines < max_kept_lines;
    if (run.error) result.error = text_from_utf8(run.error->what());
  } catch (const vorlen::FileError& error) {
    result.error = text_from_utf8(error.what());
  }
  return result;
}

QString counts_text(const Result& result) {
  if (result.complete) return text_from_utf8(vorlen::processing_done_text(result.counts));
  return QStringLiteral("Preview: the first %1 kept lines (%2 lines read)")
      .arg(result.counts.filtered_lines)
      .arg(result.counts.orig_lines);
}

}  // namespace preview

}  // namespace vorlen::ui
