#pragma once
// Positions and sizes are kept in twips, 15 to a pixel; the one conversion between the two.
namespace vuded {

constexpr int kTwipsPixel = 15;

// A length in twips as pixels (rounded to the nearest pixel).
constexpr int TwipsAPixel(int twips) {
  return twips >= 0 ? (twips + kTwipsPixel / 2) / kTwipsPixel : -((-twips + kTwipsPixel / 2) / kTwipsPixel);
}

constexpr int PixelATwips(int pixel) { return pixel * kTwipsPixel; }

}  // namespace vuded
