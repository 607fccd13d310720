#include <string>
#include <vector>

#include "cli/vorlen_logs_app.h"

int main(int argc, char** argv) {
  vorlen::cli::VorlenLogsApp program(VORLEN_VERSION);
  return program.run(std::vector<std::string>(argv + 1, argv + argc));
}
