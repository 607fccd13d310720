#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "report_box.h"

namespace vorlen {
struct CleanProgress;
struct CleanResult;
class FileError;
struct OrganiseProgress;
}  // namespace vorlen

namespace vorlen::ui {

// What the window shows while a run goes, and after a cleaning run was cancelled or
// could not read or write some of its files.

// The file a cleaning run is at: its number in the list from 1, of count; a count of
// 0 for the single-file run.
struct ListPlace {
  std::size_t number = 0;
  std::size_t count = 0;
};

// "Processing... 41% (1,203,000 lines)", or in a multi-file run
// "Processing file 2 of 5... 41% (1,203,000 lines)": the bytes read of the input's size.
QString clean_progress_text(const vorlen::CleanProgress& progress, ListPlace place);

// "Organising... 3 files, 1,203,000 lines"
QString organise_progress_text(const vorlen::OrganiseProgress& done);

// The status text after a cleaning run stopped inside the file at place, whose
// output is then as it was, or, in a multi-file run, after that file.
QString cancelled_status(ListPlace place, bool inside_the_file);

// "93 of 1,537 lines", "1 of 1 line": a part of a whole, the noun as the whole wants it.
QString part_of(std::uint64_t part, std::uint64_t whole, const QString& one, const QString& many);

// One file's result in the multi-file tab's list: "93 of 1,537 lines kept", or what
// became of it ("Failed: REASON", "Cancelled: its output was left as it was" ...).
QString file_result_text(const vorlen::CleanResult& result);

// The one box at the end of a multi-file run for the files it could not read or
// write, in list order.
ErrorBox processing_failures_box(const std::vector<vorlen::FileError>& failures);

}  // namespace vorlen::ui
