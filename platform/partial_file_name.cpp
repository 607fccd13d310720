#include "platform/partial_file_name.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/files.h"

namespace vorlen::platform {
namespace {

using NativeString = std::filesystem::path::string_type;
using NativeChar = NativeString::value_type;

constexpr std::size_t tag_length = 6;

NativeString native_text(std::string_view ascii) {
  return NativeString(ascii.begin(), ascii.end());
}

// A cut before a UTF-8 continuation byte, or after the first half of a UTF-16 pair,
// would split a character.
bool splits_a_character(const NativeString& name, std::size_t cut) {
  const std::uint32_t unit = static_cast<std::make_unsigned_t<NativeChar>>(name[cut]);
  if constexpr (sizeof(NativeChar) == 1) {
    return (unit & 0xC0U) == 0x80U;
  } else {
    return unit >= 0xDC00U && unit <= 0xDFFFU;
  }
}

// The longest beginning of name that is at most room units long and ends on a
// character's end.
NativeString cut_to(const NativeString& name, std::size_t room) {
  if (name.size() <= room) return name;
  std::size_t cut = room;
  while (cut > 0 && splits_a_character(name, cut)) --cut;
  return name.substr(0, cut);
}

}  // namespace

PartialFileNames::PartialFileNames(const std::filesystem::path& target_name, std::size_t limit)
    : generator_(std::random_device{}()) {
  const NativeString marker = native_text(partial_file_marker);
  const std::size_t fixed = 1 + marker.size() + tag_length;
  // A name the folder cannot hold anyway, or a limit too small for even the fixed
  // parts, leaves the name whole: the system's refusal then names the reason.
  const std::size_t whole = target_name.native().size();
  const std::size_t room = whole <= limit && limit > fixed ? limit - fixed : whole;
  // Appended piece by piece: GCC 12 at -O3 warns wrongly (-Wrestrict) about the same
  // built with operator+.
  prefix_ = native_text(".");
  prefix_ += cut_to(target_name.native(), room);
  prefix_ += marker;
}

std::filesystem::path PartialFileNames::next() {
  static constexpr std::string_view letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
  NativeString name = prefix_;
  for (std::size_t i = 0; i < tag_length; ++i)
    name += static_cast<NativeChar>(letters[pick(generator_)]);
  return name;
}

}  // namespace vorlen::platform
