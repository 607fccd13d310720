#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "report_box.h"

namespace vorlen {
class FileError;
struct SearchProgress;
struct SearchSummary;
}  // namespace vorlen

namespace vorlen::ui {

// What the Search tab says about a search.

// The Search button's text while a search goes: "Searching... 12 files, 3.4 MB".
QString searching_text(const vorlen::SearchProgress& progress);

// The count while a search goes: "56 hits so far", and how many the table shows
// when it could not take them all.
QString hits_text(std::uint64_t found, std::uint64_t shown);

// The count once a search has ended: "56 hits in 3 of 12 files (3.4 MB searched in
// 0.2 s)".
QString summary_text(const vorlen::SearchSummary& summary, std::uint64_t shown,
                     std::int64_t milliseconds);

// The count once a search was stopped: "Stopped: 56 hits in 12 files (3.4 MB)".
QString stopped_text(std::uint64_t found, std::uint64_t shown,
                     const vorlen::SearchProgress& progress);

// The box for the files a search could not read: the first ones named, of failed.
ErrorBox search_failures_box(const std::vector<vorlen::FileError>& first, std::uint64_t failed);

}  // namespace vorlen::ui
