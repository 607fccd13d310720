#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

namespace vorlen {
class FileError;
}

namespace vorlen::ui {

// Texts of the window made from the values the core returns: its UTF-8 strings and
// the file an error is about.
QString text_from_utf8(std::string_view text);

// The file an error is about, as the user typed or chose it; "(no file name given)"
// when the error names none.
QString file_named_by(const vorlen::FileError& error);

// "File: <file>\nReason: <reason>", for the body of an error box.
QString file_and_reason(const vorlen::FileError& error);

// A count with its thousands grouped, as "2,145,000".
QString grouped_number(std::uint64_t count);

}  // namespace vorlen::ui
