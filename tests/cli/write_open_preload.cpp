// Tells on every file opened for writing: loaded into vorlen-logs with LD_PRELOAD, it
// writes "vorlen-test: opened for writing: PATH" to standard error for each open(),
// openat(), creat() or fopen() that may write, and lets the call go through.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// O_RDONLY has none of these bits, so a plain read stays silent. O_CREAT and O_TRUNC count even
// without write access, because they can change the disk by themselves.
constexpr int writing_flags = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND;

// Uses write() on descriptor 2, not stdio, so nothing waits in a buffer. The "(void)!" quiets the
// unused-result warning, which a plain cast to void does not do in GCC.
void tell(const char* path) {
  const char* prefix = "vorlen-test: opened for writing: ";
  (void)!::write(2, prefix, std::strlen(prefix));
  (void)!::write(2, path, std::strlen(path));
  (void)!::write(2, "\n", 1);
}

void tell_flags(const char* path, int flags) {
  if ((flags & writing_flags) != 0) tell(path);
}

mode_t mode_argument(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// RTLD_NEXT finds the definition that comes after this library in the search order. Calling open()
// or fopen() by name here would come straight back to the wrapper. Function must match the real
// signature, as the cast checks nothing.
template <class Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

// The path is told before the real call, so an open that then fails is reported too. The mode is
// handed on in every case; the real open ignores it when the flags create nothing.
int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  tell_flags(path, flags);
  return real<int (*)(const char*, int, mode_t)>("open")(path, flags, mode);
}

// Programs built for large files call the 64-suffixed symbols, which need wrappers of their own.
int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  tell_flags(path, flags);
  return real<int (*)(const char*, int, mode_t)>("open64")(path, flags, mode);
}

// The path is told as the caller gave it: a relative one is not joined to folder.
int openat(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  tell_flags(path, flags);
  return real<int (*)(int, const char*, int, mode_t)>("openat")(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = mode_argument(flags, arguments);
  va_end(arguments);
  tell_flags(path, flags);
  return real<int (*)(int, const char*, int, mode_t)>("openat64")(folder, path, flags, mode);
}

// There are no flags to test: creat() opens for writing and truncates by definition.
int creat(const char* path, mode_t mode) {
  tell(path);
  return real<int (*)(const char*, mode_t)>("creat")(path, mode);
}

FILE* fopen(const char* path, const char* mode) {
  // The "+" catches "r+", which may write although it starts with r; "r" and "rb" match nothing.
  if (std::strpbrk(mode, "wa+") != nullptr) tell(path);
  return real<FILE* (*)(const char*, const char*)>("fopen")(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  if (std::strpbrk(mode, "wa+") != nullptr) tell(path);
  return real<FILE* (*)(const char*, const char*)>("fopen64")(path, mode);
}

}  // extern "C"
