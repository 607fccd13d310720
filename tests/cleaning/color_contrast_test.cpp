/*
 * Checks the colour arithmetic that keeps text readable on the light and the dark HTML page. The
 * expected contrast is measured with contrast_ratio, itself first tested against known values, and
 * the helpers here measure how far a hue has moved. The adjusted colours, the page's own colours
 * and the speaker palette are all held to the same readable_contrast.
 */
#include "cleaning/color_contrast.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "cleaning/line_formatter.h"
#include "cleaning/speaker_palette.h"

namespace vorlen {
namespace {

constexpr std::array<HtmlTheme, 2> themes = {HtmlTheme::light, HtmlTheme::dark};

// The hue in degrees, for colours that have one.
double hue_of(Rgb c) {
  const double r = c.r / 255.0;
  const double g = c.g / 255.0;
  const double b = c.b / 255.0;
  // Red gives atan2(0, 2), 0 degrees; green 120; blue -120, which adding 360 and taking the
  // remainder turns into 240. A grey gives 0 as red does, so callers must leave greys out.
  return std::fmod(std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b) * 180 / M_PI + 360, 360);
}

// Goes the shorter way round the circle: 359 and 1 differ by 358, so the result is 2.
double hue_distance(double a, double b) {
  const double d = std::abs(a - b);
  return std::min(d, 360 - d);
}

// Near grey, rounding a channel to a whole number can swing the hue widely, so a colour needs a
// spread of at least 48 between its highest and lowest channel to be compared.
bool has_hue(Rgb c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) >= 0x30;
}

TEST(ContrastRatio, KnownValues) {
  const Rgb white{0xFF, 0xFF, 0xFF};
  const Rgb black{0, 0, 0};
  EXPECT_DOUBLE_EQ(relative_luminance(white), 1.0);
  EXPECT_DOUBLE_EQ(relative_luminance(black), 0.0);
  EXPECT_NEAR(contrast_ratio(white, black), 21.0, 1e-9);
  EXPECT_NEAR(contrast_ratio(black, white), 21.0, 1e-9);
  // Values the accessibility guidelines' own examples give.
  EXPECT_NEAR(contrast_ratio(Rgb{0x77, 0x77, 0x77}, white), 4.48, 0.01);
  EXPECT_NEAR(contrast_ratio(Rgb{0xFF, 0, 0}, white), 4.0, 0.01);
}

TEST(ReadableOn, AReadableColourStaysAsItIs) {
  const Rgb white = page_background(HtmlTheme::light);
  const Rgb dark = page_background(HtmlTheme::dark);
  // Colours that already have the contrast must come back bit for bit.
  EXPECT_EQ(readable_on(Rgb{0x80, 0, 0}, white), (Rgb{0x80, 0, 0}));
  EXPECT_EQ(readable_on(Rgb{0xFF, 0xFF, 0x88}, dark), (Rgb{0xFF, 0xFF, 0x88}));
}

TEST(ReadableOn, APaleColourOnWhiteGetsDarkerOnlyAsFarAsNeeded) {
  const Rgb white = page_background(HtmlTheme::light);
  const Rgb pale{0xFF, 0xFF, 0x88};
  const Rgb readable = readable_on(pale, white);
  EXPECT_GE(contrast_ratio(readable, white), readable_contrast);
  EXPECT_LT(contrast_ratio(readable, white), readable_contrast + 0.2);  // not darker than needed
  EXPECT_LT(hue_distance(hue_of(readable), hue_of(pale)), 2.0);
}

// Every colour a colour tag can give (alpha aside), on both pages.
TEST(ReadableOn, EveryGameColourReachesTheContrastOnBothThemesWithItsHue) {
  for (const HtmlTheme theme : themes) {
    const Rgb background = page_background(theme);
    // Three hex digits, one each for red, green and blue, give 16 * 16 * 16 = 4096 colours.
    // Multiplying by 17 doubles a digit: 0xF80 becomes FF, 88, 00.
    for (int value = 0; value < 4096; ++value) {
      const Rgb game{static_cast<std::uint8_t>((value >> 8) * 17),
                     static_cast<std::uint8_t>((value >> 4 & 15) * 17),
                     static_cast<std::uint8_t>((value & 15) * 17)};
      const Rgb shown = readable_on(game, background);
      ASSERT_GE(contrast_ratio(shown, background), readable_contrast)
          << html_theme_name(theme) << " " << css_color_of(game).text();
      // Both must have a hue: a colour moved close to white or black may have too little spread
      // left to compare.
      if (has_hue(game) && has_hue(shown)) {
        ASSERT_LT(hue_distance(hue_of(shown), hue_of(game)), 4.0)
            << html_theme_name(theme) << " " << css_color_of(game).text() << " became "
            << css_color_of(shown).text();
      }
    }
  }
}

TEST(PageColours, TheTextOfEachThemeIsReadableAndThePageUsesThatBackground) {
  for (const HtmlTheme theme : themes) {
    EXPECT_GE(contrast_ratio(page_text_color(theme), page_background(theme)), readable_contrast);
    auto formatter = make_line_formatter({OutputFormat::html, false, theme});
    std::string page;
    formatter->begin(page, "log.txt");
    std::string background(css_color_of(page_background(theme)).text());
    // The page writes the colour with lower-case digits, while css_color_of gives upper-case ones.
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : background) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(page.find("background:" + background), std::string::npos) << page;
  }
}

TEST(SpeakerPalette, TwelveColoursReadableOnBothThemesAndEachUnlikeTheElevenBefore) {
  for (const HtmlTheme theme : themes) {
    std::set<std::string> distinct;
    for (std::size_t i = 0; i < speaker_palette_size; ++i) {
      const Rgb color = speaker_color(i, theme);
      EXPECT_GE(contrast_ratio(color, page_background(theme)), readable_contrast) << i;
      distinct.insert(std::string(css_color_of(color).text()));
      // Indexes past the end start again from the first colour, so a speaker's colour depends only
      // on the index and the theme.
      EXPECT_EQ(speaker_color(i + speaker_palette_size, theme), color) << "stable, " << i;
    }
    EXPECT_EQ(distinct.size(), speaker_palette_size);
    EXPECT_GE(speaker_palette_size, 12U);
  }
}

TEST(CssColor, RoundTrip) {
  const CssColor css = css_color_of(Rgb{0x0A, 0xB0, 0xFF});
  EXPECT_EQ(css.text(), "#0AB0FF");
  EXPECT_EQ(rgb_of(css), (Rgb{0x0A, 0xB0, 0xFF}));
  // Lower-case digits are read too, though text() above gives upper-case ones.
  EXPECT_EQ(rgb_of(CssColor{{'#', 'f', 'f', '8', '8', '0', '0'}}), (Rgb{0xFF, 0x88, 0}));
}

}  // namespace
}  // namespace vorlen
