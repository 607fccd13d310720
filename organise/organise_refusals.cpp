/*
 * Decides whether an organiser run must be refused and words the reason for the user.
 * organise_refusal() returns the first problem it meets, and its order matters: both folders are
 * known to exist before they are compared or searched, and the costly search of the input tree
 * comes last. charname_problem() judges a name by itself, against a limit its caller supplies.
 */
#include "organise/organise_refusals.h"

#include <system_error>

#include "organise/charname_folder.h"
#include "organise/organised_paths.h"
#include "organise/record_in_tree.h"
#include "platform/files.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

bool path_exists(const fs::path& path) {
  std::error_code error;
  // The error_code form does not throw for a path that cannot be looked at; such a path counts as
  // missing.
  return !path.empty() && fs::exists(path, error);
}

std::optional<platform::FileIdentity> identity_or_none(const fs::path& path) {
  try {
    return platform::file_identity(path);
  } catch (const FileError&) {
    return std::nullopt;  // cannot be looked at: taken as another folder, as before
  }
}

// True when inner is outer or lies below it, however either is spelled or linked.
bool is_same_or_inside(const fs::path& inner, const fs::path& outer) {
  const std::optional<platform::FileIdentity> outer_identity = identity_or_none(outer);
  // Must come before the loop: with an empty outer_identity, a folder that cannot be looked at
  // would compare equal to it.
  if (!outer_identity) return false;
  std::error_code error;
  // Resolves links first, so that the parents walked below are the folders that really hold inner.
  fs::path path = fs::canonical(inner, error);
  if (error) return false;
  while (true) {
    // Climbs from inner to the root, comparing identities and not spellings. With outer /logs and
    // inner /logs/a/out it tests /logs/a/out, then /logs/a, then /logs, which matches.
    if (identity_or_none(path) == outer_identity) return true;
    // The root is its own parent, which ends the climb.
    if (path == path.parent_path()) return false;
    path = path.parent_path();
  }
}

}  // namespace

std::optional<std::string> charname_problem(std::string_view lower_name, std::size_t name_limit) {
  if (!is_usable_charname(lower_name)) {
    return "a character name becomes the name of a folder and part of file names, which must "
           "work on every system, so it must not hold any of / \\ : * ? \" < > | or a control "
           "character, must not end in a dot or a space, and must not be a name that Windows "
           "keeps for devices (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9), alone or "
           "followed by a dot";
  }
  const std::size_t longest = platform::native_name_length(manual_check_name(lower_name));
  // A name exactly at the limit passes: with a limit of 255, 255 bytes are allowed and 256 are
  // not.
  if (longest > name_limit) {
    return "it is too long to name files: its manual-check file name would be " +
           std::to_string(longest) + " bytes long, and the output folder allows at most " +
           std::to_string(name_limit);
  }
  return std::nullopt;
}

std::optional<FileError> organise_refusal(const fs::path& input_dir, const fs::path& output_dir,
                                          const std::string& name_field) {
  if (!path_exists(output_dir))
    return FileError(platform::path_to_utf8(output_dir), "the output folder does not exist");
  std::error_code error;
  // On an error this is false as well, so a folder whose kind cannot be read is refused too.
  if (!fs::is_directory(output_dir, error)) {
    return FileError(platform::path_to_utf8(output_dir), "the output is not a folder");
  }
  if (!path_exists(input_dir))
    return FileError(platform::path_to_utf8(input_dir), "the input folder does not exist");
  if (!fs::is_directory(input_dir, error)) {
    return FileError(platform::path_to_utf8(input_dir), "the input is not a folder");
  }
  // An empty field skips the name checks. A typed name is lower-cased first, as charname_problem()
  // expects, and measured against the limit of the output folder, already known to exist here.
  if (!name_field.empty()) {
    const auto problem =
        charname_problem(lower_case_charname(name_field), platform::name_length_limit(output_dir));
    if (problem) return FileError(name_field, "cannot be used as a character name: " + *problem);
  }
  // Only this direction is refused: an input folder inside the output folder passes this test.
  if (is_same_or_inside(output_dir, input_dir)) {
    return FileError(platform::path_to_utf8(output_dir),
                     "the output folder is the input folder or lies inside it; choose an empty "
                     "folder outside " +
                         platform::path_to_utf8(input_dir));
  }
  // Last, as it lists the whole input tree (names only, no file opened): for 100,000
  // logs in 100 folders about a tenth of a second, against 3.4 s for the run itself.
  if (const std::optional<fs::path> record = find_archive_record(input_dir)) {
    return FileError(platform::path_to_utf8(input_dir),
                     "the input folder holds an organised archive (its record " +
                         platform::path_to_utf8(*record) +
                         "), whose lines would be filed a second time: the folders look "
                         "swapped; give the game's log folder as the input and the archive as "
                         "the output");
  }
  return std::nullopt;
}

}  // namespace vorlen
