// The window tests' program: runs the tests of the file named first.
#include <cstdio>
#include <cstring>

// Each file's run_FILE(), from VORLEN_UI_TEST in that file.
#define VORLEN_UI_TEST_FILE(name) int run_##name(int argc, char** argv);
#include "ui_test_files.inc"
#undef VORLEN_UI_TEST_FILE

namespace {

struct TestFile {
  const char* name;
  int (*run)(int argc, char** argv);
};

const TestFile test_files[] = {
#define VORLEN_UI_TEST_FILE(name) {#name, run_##name},
#include "ui_test_files.inc"
#undef VORLEN_UI_TEST_FILE
};

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2) {
    for (const TestFile& file : test_files) {
      if (std::strcmp(argv[1], file.name) != 0) continue;
      argv[1] = argv[0];  // Qt Test reads the rest as its own arguments
      return file.run(argc - 1, argv + 1);
    }
  }
  std::fprintf(stderr, "usage: %s TEST_FILE [Qt Test options]; the test files:\n", argv[0]);
  for (const TestFile& file : test_files) std::fprintf(stderr, "  %s\n", file.name);
  return 2;
}
