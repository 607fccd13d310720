#include "cli/help_format.h"

#include <algorithm>
#include <sstream>

#include "cli/terminal.h"

namespace vorlen::cli {
namespace {

constexpr std::size_t narrowest = 40;
constexpr std::size_t text_column_least = 16;  // where the options' texts start, at the least

// Where the continuation of a long line starts.
std::size_t hanging_indent(const std::string& line, std::size_t width) {
  const std::size_t own = std::min(line.find_first_not_of(' '), line.size());
  const std::size_t gap = line.find("  ", own);
  if (gap != std::string::npos) {
    const std::size_t second = line.find_first_not_of(' ', gap);
    if (second != std::string::npos && second < width * 3 / 5) return second;
  }
  // A line as deep as the column of options' texts is such a text, on a line of its
  // own below a long option: it goes on at the same depth.
  if (own >= text_column_least) return own;
  // A line indented less is an item of a list: its continuation goes a little further in.
  return std::min(own == 0 ? own : own + 4, width / 2);
}

void wrap_line(const std::string& line, std::size_t width, std::string& out) {
  const std::size_t indent = hanging_indent(line, width);
  std::size_t start = 0;
  bool first = true;
  while (true) {
    const std::string prefix = first ? "" : std::string(indent, ' ');
    const std::size_t room = width - prefix.size();
    if (line.size() - start <= room) {
      out += prefix + line.substr(start) + '\n';
      return;
    }
    std::size_t cut = line.rfind(' ', start + room);
    // Never cut inside the indentation; an over-long word overflows.
    if (cut == std::string::npos || cut <= (first ? indent : start)) {
      cut = line.find(' ', start + room);
      if (cut == std::string::npos) {
        out += prefix + line.substr(start) + '\n';
        return;
      }
    }
    out += prefix + line.substr(start, cut - start) + '\n';
    start = line.find_first_not_of(' ', cut);
    if (start == std::string::npos) return;
    first = false;
  }
}

// A blank line after each example ("  vorlen-logs ..."), so that the manual page,
// made from --help-all, keeps them on lines of their own.
std::string examples_apart(const std::string& help) {
  std::string out;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    out += line + '\n';
    if (line.starts_with("  vorlen-logs ")) out += '\n';
  }
  return out;
}

}  // namespace

std::string wrap_help(const std::string& text, std::size_t width) {
  width = std::max(width, narrowest);
  std::string out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    wrap_line(line, width, out);
  }
  return out;
}

WrappingFormatter::WrappingFormatter() {
  // The option column takes at most a third of a narrow terminal.
  column_width(std::clamp<std::size_t>(terminal_width() / 3, text_column_least, 30));
  label("Subcommands", "Commands");
  label("SUBCOMMAND", "COMMAND");
  label("Positionals", "Arguments");
}

std::string WrappingFormatter::make_help(const CLI::App* app, std::string name,
                                         CLI::AppFormatMode mode) const {
  std::string help = CLI::Formatter::make_help(app, std::move(name), mode);
  if (mode == CLI::AppFormatMode::All) help = examples_apart(help);
  // One column short of the edge, so that no terminal wraps on its own.
  return wrap_help(help, terminal_width() - 1);
}

std::string WrappingFormatter::make_option(const CLI::Option* option, bool positional) const {
  const std::string name = "  " + make_option_name(option, positional) + make_option_opts(option);
  const std::string text = make_option_desc(option);
  if (text.empty()) return name + '\n';
  const std::size_t column = get_column_width();
  const std::string indent(column, ' ');
  std::string entry = name;
  // Two spaces at least before the text, by which the wrapping (and help2man) tell the
  // columns apart, also in --help-all, which indents every line by two more.
  entry += name.size() + 2 > column ? '\n' + indent : std::string(column - name.size(), ' ');
  for (const char c : text) entry += c == '\n' ? '\n' + indent : std::string(1, c);
  return entry + '\n';
}

// The type name without what CLI11 adds to it from the checks (":{a,b}", ":INT in
// [0 - 9]"), and nothing of how options exclude one another: the texts say that.
std::string WrappingFormatter::make_option_opts(const CLI::Option* option) const {
  if (option->get_type_size() == 0) return "";
  std::string type = option->get_type_name();
  type = type.substr(0, type.find(':'));
  if (type.empty()) return "";
  const bool many = option->get_expected_max() == CLI::detail::expected_max_vector_size;
  return " " + type + (many && !type.ends_with("...]") ? " ..." : "");
}

std::string WrappingFormatter::make_expanded(const CLI::App* command) const {
  // CLI11 starts with a line holding the name, then the help indented by two.
  const std::string text = CLI::Formatter::make_expanded(command);
  return "\nCommand " + command->get_name() + ":" + text.substr(text.find('\n'));
}

}  // namespace vorlen::cli
