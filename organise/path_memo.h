#pragma once

#include <filesystem>
#include <map>

#include "organise/output_tree.h"

namespace vorlen {

// The organiser's memo: each wanted output path and the path actually used for it.
// Its owner empties it at the start of every run.
using PathMemo = std::map<std::filesystem::path, std::filesystem::path>;

// The path chosen for a wanted one, and its folder, open.
struct SafePath {
  OpenFolder folder;
  std::filesystem::path path;
};

// The path to write to for a wanted path below the output folder. The memo's answer
// when it has one; else the wanted path itself when nothing at all stands there, or
// else the first free one of base_1.ext, base_2.ext, ... beside it. A dangling link,
// a folder or a file of another run all count as taken, so nothing that exists is
// ever written through. Opens the folder, creating it and the missing folders above
// it relative to the output folder, never through a link, and remembers the answer.
// Throws FileError naming the folder or path when it cannot be created or looked at
// or is a link; NameTooLong when the name to use is longer than its folder allows.
SafePath make_path_safe(const OutputTree& output, const std::filesystem::path& wanted,
                        PathMemo& my_pathes);

// The same, for a caller that has no open output folder: opens output_dir first.
std::filesystem::path make_path_safe(const std::filesystem::path& output_dir,
                                     const std::filesystem::path& wanted, PathMemo& my_pathes);

// Forgets the answer for a wanted path, so that the next call looks again (for a
// path that something else took after it was chosen).
void forget_path(const std::filesystem::path& wanted, PathMemo& my_pathes);

}  // namespace vorlen
