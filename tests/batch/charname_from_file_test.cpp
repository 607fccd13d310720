/*
 * Runs a table of base names through charname_from_file_name, one test for each row, comparing the
 * name found or its absence.
 */
#include "batch/charname_from_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vorlen {
namespace {

struct NameCase {
  const char* base_name;
  std::optional<std::string> name;
};

// GoogleTest finds this by the argument's namespace and shows the base name when a row fails.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << '"' << c.base_name << '"';
}

class CharnameFromFileName : public testing::TestWithParam<NameCase> {};

TEST_P(CharnameFromFileName, FindsTheNameAfterLogPrefix) {
  EXPECT_EQ(charname_from_file_name(GetParam().base_name), GetParam().name);
}

// The prefix counts in lower case only, also in mid-name ("my.log_Bob"); the name ends at the next
// "_" or ".".
INSTANTIATE_TEST_SUITE_P(
    BaseNames, CharnameFromFileName,
    testing::Values(NameCase{"log_Bob.txt", "Bob"}, NameCase{"log_Bob_2023_01_15.txt", "Bob"},
                    NameCase{"chat_log_Ann.Marie.txt", "Ann"}, NameCase{"log__x.txt", ""},
                    NameCase{"log_.txt", ""}, NameCase{"LOG_Bob.txt", std::nullopt},
                    NameCase{"Log_Bob.txt", std::nullopt}, NameCase{"bob.txt", std::nullopt},
                    NameCase{"", std::nullopt}, NameCase{"log_Bob", "Bob"}, NameCase{"log_", ""},
                    NameCase{"log_Élodie_x.log", "Élodie"}, NameCase{"my.log_Bob", "Bob"},
                    NameCase{"log_bob_manual_check.log", "bob"}));

}  // namespace
}  // namespace vorlen
