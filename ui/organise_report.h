#pragma once

#include <QString>
#include <optional>

namespace vorlen {
struct OrganiseResult;
}

// What the window tells the user after an organiser run: one error box when the run
// was refused, stopped at a write failure, skipped files or read files only in part,
// and nothing when every file was organised.
struct ErrorBox {
  QString title;
  QString message;
};

std::optional<ErrorBox> organise_error_box(const vorlen::OrganiseResult& result);

// The title of the box when a file was read only in part (files may be skipped too).
inline const QString organise_partly_title = QStringLiteral("Files partly organised");

// At most this many skipped files, and as many partly organised ones, are listed one
// by one; the rest are counted.
inline constexpr int listed_skipped_files = 20;
