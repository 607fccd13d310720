// Writes the bash completion of vorlen-logs into the file named by its argument;
// run at build time.
#include <fstream>
#include <iostream>

#include "cli/vorlen_logs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vorlen-logs-completion OUTPUT\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  out << vorlen::cli::vorlen_logs_completion();
  out.close();
  if (!out) {
    std::cerr << "vorlen-logs-completion: " << argv[1] << ": cannot write\n";
    return 1;
  }
  return 0;
}
