#include <gtest/gtest.h>

#include <ostream>
#include <streambuf>

#include "cli/search_printers.h"

namespace vorlen::cli {
namespace {

// Counts the flushes that reach it.
class FlushCount : public std::streambuf {
 public:
  int flushes = 0;

 protected:
  int sync() override {
    ++flushes;
    return 0;
  }
};

TEST(OutputPacer, TheFirstResultsGoOutAtOnceAfterFilesWithoutAny) {
  FlushCount counter;
  std::ostream out(&counter);
  OutputPacer pacer;
  pacer.after_file(out, false);  // empty files first, as an archive's
  pacer.after_file(out, false);
  EXPECT_EQ(counter.flushes, 0);
  pacer.after_file(out, true);
  EXPECT_EQ(counter.flushes, 1);
}

}  // namespace
}  // namespace vorlen::cli
