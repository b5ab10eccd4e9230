#pragma once
// The closed forms of a rectangular box of centre-line sides b (along y) and h, thickness t:
// A, Ayy and Azz about its centre, Bredt's ITc = 4 (bh)^2 t / (2 (b + h)), ITo = 2 (b + h) t^3 / 3
// and, from the warping ordinate +-bh(h - b) / (4 (b + h)) at the corners, the warping constant
// about the shear centre at its centre Iw = t b^2 h^2 (b - h)^2 / (24 (b + h)).

struct StcBox
{
    double b, h, t;
    constexpr double A() const { return 2 * (b + h) * t; }
    constexpr double Ayy() const { return h * t * b * b / 2 + t * b * b * b / 6; }
    constexpr double Azz() const { return b * t * h * h / 2 + t * h * h * h / 6; }
    constexpr double ITo() const { return 2 * (b + h) * t * t * t / 3; }
    constexpr double ITc() const { return 4 * b * b * h * h * t / (2 * (b + h)); }
    constexpr double Iw() const { return t * b * b * h * h * (b - h) * (b - h) / (24 * (b + h)); }
};
