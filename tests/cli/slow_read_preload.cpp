// A slow disk, for the interrupt tests: loaded into vorlen-logs with LD_PRELOAD, it
// makes every read() of a regular file wait VORLEN_TEST_READ_PAUSE_MS milliseconds
// before it goes through, so that a run over a small archive lasts long enough to be
// interrupted in the middle. Reads of standard input, pipes and terminals are left alone.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);

void pause_before_reading(int fd) {
  const char* pause = std::getenv("VORLEN_TEST_READ_PAUSE_MS");
  struct stat status {};
  if (pause == nullptr || fd <= 2 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    return;
  }
  const long milliseconds = std::atol(pause);
  const timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  ::nanosleep(&wait, nullptr);  // a signal may end it early: the read then goes on
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
  static const auto real_read = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "read"));
  pause_before_reading(fd);
  return real_read(fd, buffer, count);
}
