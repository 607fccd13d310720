/*
 * Builds the advice that is appended to a FileError message. Advice is given only if the error
 * names the path in question and the file system, looked at afresh, shows a known cause; otherwise
 * the text is empty.
 */
#include "cli/refusal_hints.h"

#include "platform/path_utf8.h"

namespace vorlen::cli {
namespace {

namespace fs = std::filesystem;

// What stands at path itself: a link is a link, whether it leads anywhere or not.
fs::file_type type_of(const fs::path& path) {
  // The error_code form does not throw, and a missing path still gives not_found.
  std::error_code error;
  return fs::symlink_status(path, error).type();
}

bool names(const FileError& error, const fs::path& path) {
  return error.path() == platform::path_to_utf8(path);
}

}  // namespace

std::string output_file_hint(const FileError& error, const fs::path& output) {
  if (!names(error, output)) return "";
  std::error_code status_error;
  if (fs::is_directory(output, status_error)) {
    return " (it is a folder: name a file inside it)";
  }
  const fs::path folder = output.parent_path();
  // A bare file name such as "out.txt" has an empty parent, meaning the current folder, so it gets
  // no hint.
  if (!folder.empty() && type_of(folder) == fs::file_type::not_found) {
    return " (its folder " + platform::path_to_utf8(folder) + " does not exist: create it first)";
  }
  return "";
}

std::string organise_refusal_hint(const FileError& refused, const fs::path& input_dir,
                                  const fs::path& output_dir, bool parents) {
  if (!parents && names(refused, output_dir) && type_of(output_dir) == fs::file_type::not_found) {
    return " (create it, or add --parents)";
  }
  std::error_code status_error;
  const fs::file_type input = fs::status(input_dir, status_error).type();  // through links
  // A missing input gets no hint here: the advice to name its folder is for a file given in place
  // of one.
  if (names(refused, input_dir) && input != fs::file_type::not_found &&
      input != fs::file_type::directory) {
    return " (organise reads every log below a folder: give the folder that holds it)";
  }
  return "";
}

}  // namespace vorlen::cli
