// Writes the HTML page of a small log for the page check: each line of INPUT,
// as a cleaned line with colours kept, into OUTPUT; the page's title is INPUT's
// file name.
//
//   write_html_page INPUT OUTPUT light|dark
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "cleaning/line_formatter.h"

int main(int argc, char** argv) {
  using namespace vorlen;
  const std::optional<HtmlTheme> theme = argc == 4 ? parse_html_theme(argv[3]) : std::nullopt;
  if (!theme) {
    std::cerr << "usage: write_html_page INPUT OUTPUT light|dark\n";
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  const std::string log{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
  if (!input) {
    std::cerr << argv[1] << ": cannot read\n";
    return 1;
  }

  auto formatter = make_line_formatter({OutputFormat::html, true, *theme});
  std::string page;
  formatter->begin(page, std::filesystem::path(argv[1]).filename().string());
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    end = end == std::string::npos ? log.size() : end + 1;
    format_cleaned_line(*formatter, page, std::string_view(log).substr(start, end - start));
    start = end;
  }
  formatter->end(page);

  std::ofstream output(argv[2], std::ios::binary);
  output << page;
  output.close();
  if (!output) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
