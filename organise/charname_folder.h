#pragma once

#include <string>
#include <string_view>

namespace vorlen {

// The character name as the organiser files it: every letter in lower case by the
// Unicode rules (full mappings, so "İ" gives "i̇" and a final capital sigma "ς").
// Takes and returns raw bytes; bytes that are not UTF-8 pass unchanged.
std::string lower_case_charname(std::string_view name);

// True when a lower-cased name can stand as a folder and in a file name on every
// system, so that the organised tree can be copied from one to another. It must not
// hold any of / \ : * ? " < > | nor a control character, must not end in a dot or a
// space (which also rules out "." and ".."), and must not be a name that Windows keeps
// for a device: CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 (also with "¹", "²"
// or "³" for the digit), in any case, alone or before a dot. The empty name, which
// adds no folder, is usable. Takes raw bytes; bytes that are not UTF-8 are allowed.
bool is_usable_charname(std::string_view lower_name);

}  // namespace vorlen
