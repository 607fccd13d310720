#include "cleaning/speaker_palette.h"

#include <array>

namespace vorlen {
namespace {

// One hue every 30 degrees, in an order that puts far hues next to each other, so
// that speakers who follow one another are easy to tell apart.
constexpr std::array<Rgb, speaker_palette_size> hues = {{
    {0xE0, 0x30, 0x30},  // red
    {0x30, 0x80, 0xE0},  // blue
    {0x40, 0xB0, 0x40},  // green
    {0xC0, 0x40, 0xC0},  // purple
    {0xE0, 0x90, 0x20},  // orange
    {0x20, 0xB0, 0xB0},  // teal
    {0xE0, 0x40, 0x90},  // pink
    {0x90, 0xB0, 0x20},  // olive
    {0x70, 0x50, 0xE0},  // indigo
    {0xC0, 0xA0, 0x20},  // gold
    {0x20, 0xA0, 0x70},  // sea green
    {0xA0, 0x60, 0x30},  // brown
}};

}  // namespace

Rgb speaker_color(std::size_t index, HtmlTheme theme) {
  return readable_on(hues[index % hues.size()], page_background(theme));
}

}  // namespace vorlen
