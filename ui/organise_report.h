#pragma once

#include <QString>
#include <optional>

namespace vorlen {
struct OrganiseResult;
}

// What the window tells the user after an organiser run: one error box when the run
// was refused, stopped at a write failure or skipped files, and nothing when every
// file was organised.
struct ErrorBox {
  QString title;
  QString message;
};

std::optional<ErrorBox> organise_error_box(const vorlen::OrganiseResult& result);

// At most this many skipped files are listed one by one; the rest are counted.
inline constexpr int listed_skipped_files = 20;
