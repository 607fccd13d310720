#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

namespace vorlen::ui {

// The tooltip texts of the flag and channel buttons, in the style of the category
// buttons' descriptions: what the button keeps. Empty for a flag it does not know.
QString flag_tip(std::string_view flag);
QString channel_tip(std::size_t index);

}  // namespace vorlen::ui
