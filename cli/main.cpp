#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include "platform/path_utf8.h"
#endif

#include "cli/vorlen_logs.h"

#ifdef _WIN32
// Windows hands the arguments over as UTF-16; they go on as UTF-8, and the console is
// told that the program writes UTF-8.
int wmain(int argc, wchar_t** argv) {
  ::SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    words.push_back(vorlen::platform::path_to_utf8(std::filesystem::path(argv[i])));
  }
  return vorlen::cli::run_vorlen_logs(VORLEN_VERSION, std::move(words));
}
#else
int main(int argc, char** argv) {
  return vorlen::cli::run_vorlen_logs(VORLEN_VERSION,
                                      std::vector<std::string>(argv + 1, argv + argc));
}
#endif
