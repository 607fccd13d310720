#pragma once

#include <QString>
#include <optional>

#include "report_box.h"

namespace vorlen {
struct OrganiseResult;
}

namespace vorlen::ui {

// What the window tells the user after an organiser run: one error box when the run
// was refused, stopped at a write failure, was cancelled, skipped files, read files
// only in part or left logs unfiled that went under another name before, and nothing
// when every file was organised. Files read whole again are told in every box.
std::optional<ErrorBox> organise_error_box(const vorlen::OrganiseResult& result);

// The message after a run that organised every file:
// "Organised 24 files, 2,145,000 lines into 2,645 day files for anna, bob". With update,
// then the new lines per character ("bob: 4 lines into 2 day files"), as the command
// line says them.
QString organised_message(const vorlen::OrganiseResult& result, bool update = false);
inline const QString organised_title = QStringLiteral("Logs organised");
inline const QString open_output_folder_text = QStringLiteral("Open output folder");
inline const QString organise_cancelled_title = QStringLiteral("Organising cancelled");

// The title of the box when a file was read only in part (files may be skipped too).
inline const QString organise_partly_title = QStringLiteral("Files partly organised");

// At most this many skipped files, and as many partly organised ones, are listed one
// by one; the rest are counted.
inline constexpr int listed_skipped_files = listed_files_limit;

}  // namespace vorlen::ui
