#pragma once

#include <cstdint>

#include "cleaning/color_tag.h"
#include "cleaning/output_format.h"

namespace vorlen {

// A colour of 8 bits a channel, as a page writes it.
struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The contrast a text needs against its background to be read with ease: 4.5:1, as
// the web's accessibility guidelines (WCAG 2, level AA) ask of normal text.
inline constexpr double readable_contrast = 4.5;

// The relative luminance of a colour (sRGB), from 0 for black to 1 for white.
double relative_luminance(Rgb color);

// (lighter + 0.05) / (darker + 0.05): from 1 (the same luminance) to 21.
double contrast_ratio(Rgb a, Rgb b);

// The colour itself when it reaches the contrast against the background; otherwise
// the colour of the same hue and saturation whose lightness is changed as little as
// needed to reach it: darker on a light background, lighter on a dark one.
Rgb readable_on(Rgb color, Rgb background, double min_ratio = readable_contrast);

// The background and the text colour of an HTML page of each theme.
Rgb page_background(HtmlTheme theme);
Rgb page_text_color(HtmlTheme theme);

Rgb rgb_of(const CssColor& color);
// "#RRGGBB", upper-case digits.
CssColor css_color_of(Rgb color);

}  // namespace vorlen
