#pragma once
// Splits the torsion moment of the cantilever bar into its St. Venant and warping parts.

#include <span>

// One bar section as the torsion solution sees it, listed from the clamp upwards.
struct StcTorsionSection
{
    double length = 0.0;
    double GIT = 0.0;          // G IT
    double EIw = 0.0;          // E Iw; 0 for a section without warping stiffness
    double MTFoot = 0.0;       // torsion moment just above the foot
    double mFoot = 0.0;        // distributed torsion moment at the foot [kNm/m]
    double mTop = 0.0;         // and at the top; linear in between
    double bimomentTop = 0.0;  // bimoment applied at the top

    // Results at the foot [0] and the top [1].
    double MTr[2] = {0.0, 0.0};
    double MTw[2] = {0.0, 0.0};
    double Mw[2] = {0.0, 0.0};
};

// Solves E Iw theta''' - G IT theta' = -MT(x) over the whole bar: no twist rate at the clamp,
// twist rate and bimoment continuous between sections (less a bimoment load), and no bimoment
// above the free top or next to a section without warping stiffness.
void SolveWarpingTorsion(std::span<StcTorsionSection> sections);
