// What a file handle does alike on every system: it owns one native handle, moves
// it, and closes it when it goes.
#include <utility>

#include "platform/files.h"

namespace vorlen::platform {

FileHandle::FileHandle(FileHandle&& other) noexcept
    : native_(other.release()), path_(std::move(other.path_)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (native_ != no_handle) close_native(native_);
    native_ = other.release();
    path_ = std::move(other.path_);
  }
  return *this;
}

FileHandle::~FileHandle() {
  if (native_ != no_handle) close_native(native_);
}

bool FileHandle::is_open() const {
  return native_ != no_handle;
}

FileHandle::Native FileHandle::release() {
  const Native native = native_;
  native_ = no_handle;
  return native;
}

}  // namespace vorlen::platform
