/*
 * Checks the table of output formats against a separately written one, in order, and the lookup
 * that finds a row by its format. The lookup is tested apart from the order, so it must not rely
 * on the enum's values matching the row numbers.
 */
#include "cleaning/format_table.h"

#include <gtest/gtest.h>

#include <string>

#include "support/expected_tables.h"

namespace vorlen {
namespace {

TEST(FormatTable, EachFormatHasItsNameLabelAndMarkupInOrder) {
  // Both tables are indexed by the same i below, so a difference in size ends the test.
  ASSERT_EQ(output_formats.size(), test::expected_formats.size());
  for (std::size_t i = 0; i < output_formats.size(); ++i) {
    EXPECT_EQ(output_formats[i].name, test::expected_formats[i].name) << "row " << i;
    EXPECT_EQ(output_formats[i].label, test::expected_formats[i].label) << "row " << i;
    EXPECT_EQ(output_formats[i].markup, test::expected_formats[i].markup) << "row " << i;
  }
}

// The row found for a format is that format's, whatever its place.
TEST(FormatTable, RowOfAFormatIsItsOwn) {
  for (OutputFormat format :
       {OutputFormat::text, OutputFormat::bbcode, OutputFormat::html, OutputFormat::markdown}) {
    EXPECT_EQ(output_format_row(format).format, format);
  }
  EXPECT_EQ(output_format_row(OutputFormat::markdown).name, "markdown");
}

}  // namespace
}  // namespace vorlen
