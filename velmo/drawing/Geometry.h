#pragma once

#include <algorithm>
#include <vector>

namespace Velmo {

// A point in pixels; y grows downwards.
struct CPoint {
    double x = 0.0;
    double y = 0.0;

    constexpr CPoint() noexcept = default;
    constexpr CPoint(double px, double py) noexcept : x(px), y(py) {}

    CPoint& offset(double dx, double dy) noexcept
    {
        x += dx;
        y += dy;
        return *this;
    }
    constexpr bool operator==(const CPoint&) const noexcept = default;
};

// left, top, right, bottom in pixels. Nothing keeps left <= right or top <= bottom; a
// rectangle with a width or height of 0 or less is empty.
struct CRect {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    constexpr CRect() noexcept = default;
    constexpr CRect(double l, double t, double r, double b) noexcept : left(l), top(t), right(r), bottom(b) {}
    // A rectangle from an origin and a size.
    static constexpr CRect fromSize(const CPoint& origin, const CPoint& size) noexcept
    {
        return CRect(origin.x, origin.y, origin.x + size.x, origin.y + size.y);
    }

    constexpr double width() const noexcept { return right - left; }
    constexpr double height() const noexcept { return bottom - top; }

    CRect& offset(const CPoint& p) noexcept
    {
        left += p.x;
        right += p.x;
        top += p.y;
        bottom += p.y;
        return *this;
    }
    CRect& offset(double dx, double dy) noexcept { return offset(CPoint(dx, dy)); }

    // Right and bottom edges excluded.
    constexpr bool pointInside(const CPoint& p) const noexcept
    {
        return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
    }
    constexpr bool isEmpty() const noexcept { return left >= right || bottom <= top; }

    void getCenter(CPoint& p) const noexcept
    {
        p.x = (right - left) * 0.5 + left;
        p.y = (bottom - top) * 0.5 + top;
    }
    CPoint getCenter() const noexcept
    {
        CPoint p;
        getCenter(p);
        return p;
    }

    // Intersection in place; disjoint rectangles collapse to an empty one at the larger
    // left and top.
    CRect& bound(const CRect& r) noexcept
    {
        left = std::max(left, r.left);
        top = std::max(top, r.top);
        right = std::min(right, r.right);
        bottom = std::min(bottom, r.bottom);
        right = std::max(left, right);
        bottom = std::max(top, bottom);
        return *this;
    }
    // Union in place.
    CRect& unite(const CRect& r) noexcept
    {
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
        return *this;
    }

    void getTopLeft(CPoint& p) const noexcept { p = CPoint(left, top); }
    CPoint getTopLeft() const noexcept { return CPoint(left, top); }
    void setTopLeft(const CPoint& p) noexcept
    {
        left = p.x;
        top = p.y;
    }
    void setSize(const CPoint& p) noexcept
    {
        right = left + p.x;
        bottom = top + p.y;
    }
    // Moves the rectangle so that its top-left corner is at (0, 0).
    CRect& moveToOrigin() noexcept { return offset(-left, -top); }

    constexpr bool operator==(const CRect&) const noexcept = default;
};

// All four edges included: the test of the views' hit tests.
constexpr bool pointInsideInclusive(const CPoint& p, const CRect& r) noexcept
{
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

// Rectangles that only touch overlap.
constexpr bool rectsOverlap(const CRect& a, const CRect& b) noexcept
{
    return !(b.left > a.right || a.left > b.right || b.top > a.bottom || b.bottom < a.top);
}

// Appends the parts of `from` that lie outside `hole`: up to four rectangles, none when the
// hole covers it, `from` itself when they do not overlap.
inline void subtractRect(const CRect& from, const CRect& hole, std::vector<CRect>& out)
{
    const double left = std::max(from.left, hole.left);
    const double right = std::min(from.right, hole.right);
    const double top = std::max(from.top, hole.top);
    const double bottom = std::min(from.bottom, hole.bottom);
    if (left >= right || top >= bottom) {
        out.push_back(from);
        return;
    }
    if (from.top < top)
        out.emplace_back(from.left, from.top, from.right, top);
    if (bottom < from.bottom)
        out.emplace_back(from.left, bottom, from.right, from.bottom);
    if (from.left < left)
        out.emplace_back(from.left, top, left, bottom);
    if (right < from.right)
        out.emplace_back(right, top, from.right, bottom);
}

} // namespace Velmo
