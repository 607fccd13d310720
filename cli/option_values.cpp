/*
 * Attaches value checks to CLI11 options, so that a bad value stops the parse with a UsageError
 * that says what is allowed. The public functions put the option's name and its limits or choices
 * into a lambda that runs later, when CLI11 reads the value. One lambda only accepts or refuses
 * its text, the other also rewrites it to the listed spelling.
 */
#include "cli/option_values.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "cli/command_words.h"

namespace vorlen::cli {
namespace {

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first because std::equal would read past the end of a shorter b.
bool equal_ignoring_case(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_lower(x) == ascii_lower(y);
         });
}

// The number the whole text writes in decimal digits; nothing for anything else,
// a number too large for 64 bits included.
std::optional<std::uint64_t> whole_number(const std::string& text) {
  std::uint64_t number = 0;
  const char* end = text.data() + text.size();
  // from_chars stops at the first character that is no digit, so "12a" gives 12 with stop before
  // the a, which the stop != end test below turns away.
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() ||
      stop != end) {
    return std::nullopt;
  }
  return number;
}

std::string allowed_numbers(std::uint64_t least, std::uint64_t most) {
  if (most == no_most) return "give a whole number from " + std::to_string(least) + " on";
  return "give a whole number from " + std::to_string(least) + " to " + std::to_string(most);
}

// The value as a message shows it: an empty one as ''.
std::string shown(const std::string& value) {
  return value.empty() ? "''" : value;
}

// With three choices x, y and z the text is "x, y or z"; a single choice stands alone.
std::string listed(const std::vector<std::string>& choices) {
  std::string text;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
  }
  return text;
}

// A validator without a description: the help shows the option's own type name only.
CLI::Validator quiet_check(std::function<std::string(std::string&)> check) {
  return CLI::Validator(std::move(check), "");
}

}  // namespace

void allow_whole_numbers(CLI::Option& option, std::uint64_t least, std::uint64_t most) {
  const std::string name = option.get_name();
  option.check(quiet_check([=](std::string& value) {
    const std::optional<std::uint64_t> number = whole_number(value);
    if (!number || *number < least || *number > most) {
      // Digits alone that still gave no number have overflowed 64 bits, so the message adds "too
      // large"; a number merely above most gets the allowed range alone.
      const bool digits =
          !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
      throw UsageError(name + " " + shown(value) + ": " + (digits && !number ? "too large; " : "") +
                       allowed_numbers(least, most));
    }
    return std::string();
  }));
}

void allow_choices(CLI::Option& option, std::vector<std::string> choices) {
  const std::string name = option.get_name();
  // transform(), unlike check(), lets the value be changed, which the assignment below needs.
  option.transform(quiet_check([name, choices = std::move(choices)](std::string& value) {
    const auto found = std::find_if(choices.begin(), choices.end(), [&](const std::string& choice) {
      return equal_ignoring_case(choice, value);
    });
    if (found == choices.end()) {
      throw UsageError(name + " " + shown(value) + ": give " + listed(choices));
    }
    value = *found;
    return std::string();
  }));
}

}  // namespace vorlen::cli
