/*
 * Converts colours between bytes, CSS text and hue, saturation and lightness, and measures
 * contrast from relative luminance. readable_on() ties these together: it takes a colour apart
 * once, varies only the lightness, and turns each candidate back into bytes, so that the contrast
 * is measured on the rounded colour that will be written. The functions share no state.
 */
#include "cleaning/color_contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vorlen {
namespace {

// A colour as hue (0 to 6, a sixth of the circle each), saturation and lightness
// (0 to 1 each).
struct Hsl {
  double h = 0;
  double s = 0;
  double l = 0;
};

double linear_channel(std::uint8_t value) {
  const double c = value / 255.0;
  // Luminance is a weighted sum of linear light, so the sRGB curve is undone first.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Hsl hsl_of(Rgb color) {
  const double r = color.r / 255.0;
  const double g = color.g / 255.0;
  const double b = color.b / 255.0;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  Hsl hsl;
  hsl.l = (max + min) / 2;
  const double chroma = max - min;
  // A grey has no hue, and the divisions below would be by zero.
  if (chroma == 0) return hsl;
  hsl.s = chroma / (1 - std::abs(2 * hsl.l - 1));
  if (max == r) {
    // Adding 6 keeps the hue from going negative: -0.5 becomes 5.5.
    hsl.h = std::fmod((g - b) / chroma + 6, 6);
  } else if (max == g) {
    hsl.h = (b - r) / chroma + 2;
  } else {
    hsl.h = (r - g) / chroma + 4;
  }
  return hsl;
}

std::uint8_t channel_byte(double value) {
  // Rounding errors can carry a sum slightly outside 0 to 1, which would wrap around in a byte.
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

Rgb rgb_of(const Hsl& hsl) {
  const double chroma = (1 - std::abs(2 * hsl.l - 1)) * hsl.s;
  const double x = chroma * (1 - std::abs(std::fmod(hsl.h, 2) - 1));
  // Lifts all three channels equally, so that the largest and smallest average to the lightness.
  const double m = hsl.l - chroma / 2;
  std::array<double, 3> rgb{};
  switch (static_cast<int>(hsl.h) % 6) {
    case 0:
      rgb = {chroma, x, 0};
      break;
    case 1:
      rgb = {x, chroma, 0};
      break;
    case 2:
      rgb = {0, chroma, x};
      break;
    case 3:
      rgb = {0, x, chroma};
      break;
    case 4:
      rgb = {x, 0, chroma};
      break;
    default:
      rgb = {chroma, 0, x};
      break;
  }
  return {channel_byte(rgb[0] + m), channel_byte(rgb[1] + m), channel_byte(rgb[2] + m)};
}

int hex_value(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return digit - 'A' + 10;
}

std::uint8_t byte_at(const CssColor& color, std::size_t pos) {
  return static_cast<std::uint8_t>(hex_value(color.hex[pos]) * 16 + hex_value(color.hex[pos + 1]));
}

}  // namespace

double relative_luminance(Rgb color) {
  return 0.2126 * linear_channel(color.r) + 0.7152 * linear_channel(color.g) +
         0.0722 * linear_channel(color.b);
}

double contrast_ratio(Rgb a, Rgb b) {
  const double la = relative_luminance(a);
  const double lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each channel grows with the lightness at a fixed hue and saturation, and so does
// the luminance: the lightness wanted is found by halving the interval between the
// colour's own and the end (black or white) that surely reaches the contrast.
Rgb readable_on(Rgb color, Rgb background, double min_ratio) {
  if (contrast_ratio(color, background) >= min_ratio) return color;
  Hsl hsl = hsl_of(color);
  // Black and white contrast equally with a luminance of about 0.179; above it black reaches
  // further, such as 0.23 / 0.05 = 4.6 at 0.18.
  const bool darken = relative_luminance(background) > 0.18;
  double near = hsl.l;              // does not reach the contrast
  double far = darken ? 0.0 : 1.0;  // reaches it
  // 24 halvings leave an interval below 0.0000001, far finer than one step of a byte.
  for (int step = 0; step < 24; ++step) {
    hsl.l = (near + far) / 2;
    (contrast_ratio(rgb_of(hsl), background) >= min_ratio ? far : near) = hsl.l;
  }
  // The last midpoint may have failed; far is the bound that passes.
  hsl.l = far;
  return rgb_of(hsl);
}

Rgb page_background(HtmlTheme theme) {
  return theme == HtmlTheme::dark ? Rgb{0x16, 0x16, 0x1a} : Rgb{0xff, 0xff, 0xff};
}

Rgb page_text_color(HtmlTheme theme) {
  return theme == HtmlTheme::dark ? Rgb{0xe4, 0xe4, 0xe4} : Rgb{0x1c, 0x1c, 0x1c};
}

Rgb rgb_of(const CssColor& color) {
  return {byte_at(color, 1), byte_at(color, 3), byte_at(color, 5)};
}

CssColor css_color_of(Rgb color) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  CssColor css{{'#'}};
  const std::array<std::uint8_t, 3> channels = {color.r, color.g, color.b};
  for (std::size_t i = 0; i < channels.size(); ++i) {
    // The high digit comes first: 28 gives 1 and C.
    css.hex[1 + 2 * i] = digits[channels[i] / 16];
    css.hex[2 + 2 * i] = digits[channels[i] % 16];
  }
  return css;
}

}  // namespace vorlen
