#pragma once

#include <cstddef>

#include "cleaning/color_contrast.h"
#include "cleaning/output_format.h"

namespace vorlen {

// The colours speakers' names are written in: twelve hues around the colour circle,
// each taken as dark (for a light page) or as light (for a dark page) as the page
// needs to read it with ease. The n-th speaker of an output takes colour n modulo
// the palette's size, so a new speaker's colour differs from the eleven before.
inline constexpr std::size_t speaker_palette_size = 12;

// Colour index (any number) on a page of the theme.
Rgb speaker_color(std::size_t index, HtmlTheme theme);

}  // namespace vorlen
