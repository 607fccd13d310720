#pragma once

#include <filesystem>
#include <map>

namespace vorlen {

// The organiser's memo: each wanted output path and the path actually used for it.
// Its owner empties it at the start of every run.
using PathMemo = std::map<std::filesystem::path, std::filesystem::path>;

// The path to write to for a wanted path. The memo's answer when it has one; else
// the wanted path itself when nothing at all stands there, or else the first free
// one of base_1.ext, base_2.ext, ... beside it. A dangling link, a directory or a
// file of another run all count as taken, so nothing that exists is ever written
// through. Creates the directory, with missing parents, and remembers the answer.
// Throws FileError naming the folder or path when it cannot be created or looked at.
std::filesystem::path make_path_safe(const std::filesystem::path& wanted, PathMemo& my_pathes);

// Forgets the answer for a wanted path, so that the next call looks again (for a
// path that something else took after it was chosen).
void forget_path(const std::filesystem::path& wanted, PathMemo& my_pathes);

}  // namespace vorlen
