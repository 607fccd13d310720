#include "cleaning/clean_output.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

bool is_written_directly(const std::optional<platform::FileInfo>& existing) {
  return existing && existing->kind != platform::FileKind::regular;
}

// A file that may not be written (read-only, for instance) is not replaced either:
// opening it for writing, as a direct write would, tells.
void check_writable(const fs::path& output, const std::optional<platform::FileInfo>& existing) {
  if (existing) platform::open_output(output);
}

}  // namespace

CleanOutput::CleanOutput(const fs::path& output, const std::optional<platform::FileInfo>& existing)
    : target_(is_written_directly(existing) ? output : platform::resolve_links(output)),
      file_([&] {
        if (is_written_directly(existing)) return platform::open_output(output);
        check_writable(output, existing);
        temporary_ = platform::create_temporary_beside(target_);
        return std::move(temporary_->handle);
      }()),
      writer_(file_) {
  if (existing && temporary_) permissions_ = existing->permissions;
}

CleanOutput::~CleanOutput() {
  if (temporary_) platform::remove_quietly(*temporary_);
}

void CleanOutput::commit() {
  writer_.flush();
  if (permissions_) file_.set_permissions(*permissions_);
  file_.close();
  if (!temporary_) return;
  platform::replace_with(*temporary_, target_);
  temporary_.reset();
}

}  // namespace vorlen
