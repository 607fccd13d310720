// A disk that fails halfway through one file, for the fault matrix: loaded into
// vorlen-logs with LD_PRELOAD, it makes read() and the positioned pread() on the file
// named by VORLEN_TEST_FAIL_FILE (its full path, links resolved) fail with EIO for
// every byte from VORLEN_TEST_FAIL_AFTER on. Every other read goes through.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);
using PositionedRead = ssize_t (*)(int, void*, size_t, off_t);

bool is_failing_file(int fd, const char* failing) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[PATH_MAX];
  const ssize_t length = ::readlink(link, path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  return std::strcmp(path, failing) == 0;
}

// Whether a read of count bytes at position of fd must fail; else count is cut to the
// bytes before the failing place.
bool must_fail(int fd, off_t position, size_t& count) {
  const char* failing = std::getenv("VORLEN_TEST_FAIL_FILE");
  const char* good_text = std::getenv("VORLEN_TEST_FAIL_AFTER");
  if (failing == nullptr || good_text == nullptr || fd <= 2 || !is_failing_file(fd, failing)) {
    return false;
  }
  const off_t good = std::atoll(good_text);
  if (position >= good) {
    errno = EIO;
    return true;
  }
  if (static_cast<off_t>(count) > good - position) count = static_cast<size_t>(good - position);
  return false;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  static const auto real_read = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "read"));
  if (must_fail(fd, ::lseek(fd, 0, SEEK_CUR), count)) return -1;
  return real_read(fd, buffer, count);
}

extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  static const auto real_pread = reinterpret_cast<PositionedRead>(::dlsym(RTLD_NEXT, "pread"));
  if (must_fail(fd, offset, count)) return -1;
  return real_pread(fd, buffer, count, offset);
}

// The name pread() has where files are read with 64-bit offsets.
extern "C" ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset) {
  static const auto real_pread = reinterpret_cast<PositionedRead>(::dlsym(RTLD_NEXT, "pread64"));
  if (must_fail(fd, offset, count)) return -1;
  return real_pread(fd, buffer, count, offset);
}
