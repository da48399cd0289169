/*
 * Turns each shape into a bounding box plus an inside test in cell coordinates; Shape samples that
 * test and hands the coverage to Blend, which composites into the pixel buffer. Gradient skips the
 * sampling and calls Blend directly. Pixels accumulate, so later calls paint over earlier ones.
 * SetCell has to come first: the cell starts at 0x0, and until it is set every shape clips to
 * nothing.
 */
#include "tools/sprite_gen/canvas.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace sprite_gen {

// Source-over blending on non-premultiplied pixels. An opaque colour at coverage 0.5 over an empty
// pixel gives oa = 0.5, so the colour is stored unchanged with alpha 128.
void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const float sa = c.a / 255.0f * coverage;
    const float da = p[3] / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    // Guards the division in mix: a fully transparent colour over an empty pixel gives oa = 0.
    if (oa <= 0.0f) return;
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        return static_cast<std::uint8_t>(std::lround((s * sa + d * da * (1.0f - sa)) / oa));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
}

void Canvas::Shape(float x0, float y0, float x1, float y1, Color c,
                   const std::function<bool(float, float)>& inside) {
    // Floor and ceil widen the box to whole pixels so partly covered edges get sampled.
    const int ix0 = std::max(cx_, static_cast<int>(std::floor(cx_ + x0)));
    const int iy0 = std::max(cy_, static_cast<int>(std::floor(cy_ + y0)));
    const int ix1 = std::min(cx_ + cw_, static_cast<int>(std::ceil(cx_ + x1)));
    const int iy1 = std::min(cy_ + ch_, static_cast<int>(std::ceil(cy_ + y1)));
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, relative to the
                    // cell's corner.
                    const float px = static_cast<float>(x - cx_) + (sx + 0.5f) / 4.0f;
                    const float py = static_cast<float>(y - cy_) + (sy + 0.5f) / 4.0f;
                    hits += inside(px, py) ? 1 : 0;
                }
            }
            Blend(x, y, c, hits / 16.0f);
        }
    }
}

void Canvas::Fill(Color c) {
    Shape(0, 0, static_cast<float>(cw_), static_cast<float>(ch_), c, [](float, float) { return true; });
}

void Canvas::Gradient(Color top, Color bottom) {
    for (int y = 0; y < ch_; ++y) {
        // Dividing by ch_ - 1 makes the last row exactly `bottom`; a one-row cell would divide by
        // zero.
        const float t = ch_ > 1 ? static_cast<float>(y) / (ch_ - 1) : 0.0f;
        auto lerp = [t](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
        };
        const Color c{lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b),
                      lerp(top.a, bottom.a)};
        for (int x = 0; x < cw_; ++x) Blend(cx_ + x, cy_ + y, c, 1.0f);
    }
}

void Canvas::Circle(float x, float y, float r, Color c) {
    Shape(x - r, y - r, x + r, y + r, c,
          [=](float px, float py) { return (px - x) * (px - x) + (py - y) * (py - y) <= r * r; });
}

void Canvas::Ring(float x, float y, float r, float width, Color c) {
    const float inner = r - width;
    Shape(x - r, y - r, x + r, y + r, c, [=](float px, float py) {
        const float d = (px - x) * (px - x) + (py - y) * (py - y);
        return d <= r * r && d >= inner * inner;
    });
}

void Canvas::RoundRect(float x, float y, float w, float h, float radius, Color c) {
    // Keeps the inner half-extents below from going negative: a 20x5 box with radius 4 uses 2.5.
    radius = std::min({radius, w / 2, h / 2});
    Shape(x, y, x + w, y + h, c, [=](float px, float py) {
        // Distance past the inner rectangle, zero along the straight sides, so the radius only
        // cuts corners.
        const float qx = std::max(std::abs(px - (x + w / 2)) - (w / 2 - radius), 0.0f);
        const float qy = std::max(std::abs(py - (y + h / 2)) - (h / 2 - radius), 0.0f);
        return qx * qx + qy * qy <= radius * radius && px >= x && px <= x + w && py >= y && py <= y + h;
    });
}

void Canvas::Polygon(const std::vector<Point>& pts, Color c) {
    if (pts.size() < 3) return;
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const Point& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    Shape(x0, y0, x1, y1, c, [&pts](float px, float py) {
        bool in = false;  // even-odd crossings
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Point& a = pts[i];
            const Point& b = pts[j];
            // The first test skips horizontal edges, so b.y - a.y is never zero here, and counts a
            // shared vertex once.
            if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    });
}

void Canvas::Panel(float x, float y, float w, float h, float radius, float border, Color fill, Color edge) {
    // The edge colour also lies under the fill, so a translucent fill is tinted by it.
    RoundRect(x, y, w, h, radius, edge);
    RoundRect(x + border, y + border, w - 2 * border, h - 2 * border, std::max(radius - border, 0.0f), fill);
}

bool Canvas::SavePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

}  // namespace sprite_gen
