#pragma once
// Counts the distinct colours in a rectangle of the X screen: a still-empty
// window has a handful, a drawn scene of text, light and shade has thousands.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace lumo::bench {

class ScreenColours {
 public:
  ScreenColours(int width, int height) : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("no X display");
    width_ = std::min(width, DisplayWidth(display_, DefaultScreen(display_)));
    height_ = std::min(height, DisplayHeight(display_, DefaultScreen(display_)));
  }
  ~ScreenColours() { XCloseDisplay(display_); }
  ScreenColours(const ScreenColours&) = delete;
  ScreenColours& operator=(const ScreenColours&) = delete;

  // Of the rectangle from the screen's top left corner, where a window lands without a window manager.
  int count() {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned>(width_),
                              static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    if (!image) return 0;
    std::fill(seen_.begin(), seen_.end(), 0);
    int distinct = 0;
    // Xvfb's 24-bit screens hand out 32 bits a pixel, read in place; any other layout pixel by pixel.
    const bool direct = image->bits_per_pixel == 32;
    for (int y = 0; y < height_; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(image->data + static_cast<long>(y) * image->bytes_per_line);
      for (int x = 0; x < width_; ++x) {
        const std::uint32_t colour = (direct ? row[x] : XGetPixel(image, x, y)) & 0xffffffU;
        std::uint64_t& word = seen_[colour >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (colour & 63);
        if (!(word & bit)) {
          word |= bit;
          ++distinct;
        }
      }
    }
    XDestroyImage(image);
    return distinct;
  }

 private:
  Display* display_;
  int width_ = 0, height_ = 0;
  std::vector<std::uint64_t> seen_ = std::vector<std::uint64_t>((1U << 24) / 64);
};

}  // namespace lumo::bench
