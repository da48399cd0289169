// tools/sprite_gen/canvas.h: a small RGBA canvas that fills anti-aliased shapes (4x4 samples a pixel).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sprite_gen {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Point {
    float x = 0, y = 0;
};

class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0) {}
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }

    // Shapes are in pixels, y down, and are clipped to the current cell.
    void SetCell(int x, int y, int w, int h) { cx_ = x, cy_ = y, cw_ = w, ch_ = h; }
    void Fill(Color c);
    void Circle(float x, float y, float r, Color c);
    void Ring(float x, float y, float r, float width, Color c);
    void RoundRect(float x, float y, float w, float h, float radius, Color c);
    void Polygon(const std::vector<Point>& points, Color c);
    // A rounded rectangle with a darker border of the given width.
    void Panel(float x, float y, float w, float h, float radius, float border, Color fill, Color edge);
    // Vertical gradient fill of the whole cell.
    void Gradient(Color top, Color bottom);

    // Writes a PNG; false when it cannot be written.
    bool SavePng(const std::string& path) const;

private:
    // Blends c over every pixel of the box whose coverage (from inside(x, y) on sub-samples) is above 0.
    void Shape(float x0, float y0, float x1, float y1, Color c,
               const std::function<bool(float, float)>& inside);
    void Blend(int x, int y, Color c, float coverage);

    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    int cx_ = 0, cy_ = 0, cw_ = 0, ch_ = 0;
};

}  // namespace sprite_gen
