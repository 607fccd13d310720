#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlen {

// A clock offset as a player types it: "+03:00", "-02:30", "+00:00:45" (a sign, hours,
// minutes and, if wanted, seconds, each of two digits; minutes and seconds below 60).
// Nothing when the text is not such an offset.
std::optional<std::int64_t> parse_offset(std::string_view text);

// "+03:00", "-02:30", "+00:00:45": the seconds written only when there are any.
std::string offset_text(std::int64_t seconds);

}  // namespace vorlen
