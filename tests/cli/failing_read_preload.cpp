// A disk that fails halfway through one file, for the fault matrix: loaded into
// vorlen-logs with LD_PRELOAD, it makes read() on the file named by
// VORLEN_TEST_FAIL_FILE (its full path, links resolved) fail with EIO once
// VORLEN_TEST_FAIL_AFTER bytes of it have been read. Every other read goes through.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);

bool is_failing_file(int fd, const char* failing) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[PATH_MAX];
  const ssize_t length = ::readlink(link, path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  return std::strcmp(path, failing) == 0;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  static const auto real_read = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "read"));
  const char* failing = std::getenv("VORLEN_TEST_FAIL_FILE");
  const char* good_text = std::getenv("VORLEN_TEST_FAIL_AFTER");
  if (failing != nullptr && good_text != nullptr && fd > 2 && is_failing_file(fd, failing)) {
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    const off_t good = std::atoll(good_text);
    if (position >= good) {
      errno = EIO;
      return -1;
    }
    if (static_cast<off_t>(count) > good - position) count = static_cast<size_t>(good - position);
  }
  return real_read(fd, buffer, count);
}
