/*
 * Runs the cleaning of one input into memory and words its outcome for display. An observer passed
 * to the run ends it once the text has grown too large or the request is stale, and the result
 * carries the text and counts reached by then. File errors come back as text in the result,
 * whether the run reports them or a FileError is thrown.
 */
#include "preview.h"

#include "core_text.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/path_utf8.h"

namespace vorlen::ui::preview {
namespace {

// Stops the run as soon as a newer preview is asked for, or once the text has grown
// past the request's limit.
class StopObserver final : public vorlen::CleanRunObserver {
 public:
  StopObserver(const Request& request, const std::string& text) : request_(request), text_(text) {}
  bool cancelled() override {
    if (request_.max_bytes != 0 && text_.size() > request_.max_bytes) return true;
    return request_.stale && request_.stale();
  }

 private:
  // Both are references: the request and the growing text must outlive the observer, and the text
  // is measured afresh at each call.
  const Request& request_;
  const std::string& text_;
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
    StopObserver observer(request, result.text);
    const vorlen::CleanResult run = vorlen::clean_to_memory(
        {source, vorlen::platform::path_to_utf8(request.input), info.identity, info.size},
        result.text, request.options, request.max_kept, &observer);
    result.counts = run.counts;
    // A run that kept exactly max_kept lines counts as cut short, since more may follow: with a
    // limit of 500, 499 kept lines can be complete and 500 cannot.
    result.complete =
        run.ok() && (request.max_kept == 0 || run.counts.filtered_lines < request.max_kept);
    if (run.error) result.error = text_from_utf8(run.error->what());
  } catch (const vorlen::FileError& error) {
    result.error = text_from_utf8(error.what());
  }
  return result;
}

QString counts_text(const Result& result) {
  if (result.complete) {
    return QStringLiteral("Preview: %1 of %2 lines would be kept")
        .arg(grouped_number(result.counts.filtered_lines),
             grouped_number(result.counts.orig_lines));
  }
  return QStringLiteral("Preview: the first %1 kept lines (%2 lines read)")
      .arg(result.counts.filtered_lines)
      .arg(result.counts.orig_lines);
}

}  // namespace vorlen::ui::preview
