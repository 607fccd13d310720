/*
 * Turns values into the fields of a record line and back. Writers escape a text field before
 * joining it to the others with tabs; readers split with fields_of() first and unescape
 * afterwards, which works because escaping leaves no raw tab or line end inside a field. Numbers
 * come back through read_number(), which refuses anything but a whole number.
 */
#include "organise/manifest_text.h"

#include <array>
#include <charconv>

namespace vorlen {

std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<std::string> unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps to the letter after the backslash; a text that ends in a lone backslash has none and
    // is refused.
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// The views point into line, so its text must outlive them. There is at least one field, even for
// an empty line, so callers may read fields[0].
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    // For the last field tab is npos, and substr() clips the huge length to the end.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

std::string hex(std::uint64_t value) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, 16);
  return std::string(buffer.data(), result.ptr);
}

bool read_number(std::string_view text, std::uint64_t& value, int base) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // from_chars stops at the first non-digit, so "12x" is refused here, though value is already 12
  // by then.
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::string identity_text(const std::optional<platform::FileIdentity>& identity) {
  if (!identity) return "-\t-";
  return std::to_string(identity->device) + "\t" + std::to_string(identity->file);
}

bool read_identity(std::string_view device, std::string_view file,
                   std::optional<platform::FileIdentity>& identity) {
  // identity is left untouched, so pass in an empty one.
  if (device == "-" && file == "-") return true;
  platform::FileIdentity read;
  if (!read_number(device, read.device) || !read_number(file, read.file)) return false;
  identity = read;
  return true;
}

}  // namespace vorlen
