#pragma once
// The extreme wall stress of one kind at one end of a bar section, with the terms it is made of.

#include <array>

struct StcSpannungExtremwert
{
    int part = -1;      // partial cross-section; -1 while no wall stress has been found
    int element = -1;   // wall element in that partial cross-section
    double s = 0.0;     // relative position along the wall element ("dl/l")
    double value = 0.0; // [kN/m^2]
    // Normal stress: the terms of Nx, My, Mz, Mw; shear stress: Vy, Vz, MTw, 0; St. Venant
    // shear stress: MTr, 0, 0, 0. All 0 when the value is at most 1e-6 in magnitude.
    std::array<double, 4> contributions{};

    bool HasValue() const { return part >= 0; }
    void Clear() { *this = StcSpannungExtremwert(); }
};
