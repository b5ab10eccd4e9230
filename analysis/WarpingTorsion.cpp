#include "WarpingTorsion.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Each section is solved in closed form between the twist rates at its two ends: with
// x = lambda L the homogeneous part gives the end bimoments through x coth x and x / sinh x,
// and the torsion moment through the moments J_k = int_0^1 u^k sinh(x u) / sinh(x) du.
// All of these stay finite and exact for any x (exponentials are taken only as e^-x), so the
// twist rates follow from one symmetric tridiagonal system over all section ends.

namespace {

// Below this x the closed forms lose digits to cancellation; series are used instead.
constexpr double SeriesLimit = 1.0;

double XCoth(double x)
{
    if (x < 1e-4)
        return 1.0 + x * x / 3.0;
    return x * (1.0 + std::exp(-2.0 * x)) / -std::expm1(-2.0 * x);
}

double XCsch(double x)
{
    if (x < 1e-4)
        return 1.0 - x * x / 6.0;
    return 2.0 * x * std::exp(-x) / -std::expm1(-2.0 * x);
}

// J_k(x) for k = 0, 1, 2.
void KernelMoments(double x, double J[3])
{
    if (x < SeriesLimit) {
        // sinh(xu) / sinh(x) = sum over odd m of x^(m-1) u^m / m! divided by sinh(x) / x.
        double sinhRatio = 0.0;
        double sums[3] = {0.0, 0.0, 0.0};
        double term = 1.0; // x^(m-1) / m!
        for (int m = 1; m < 40; m += 2) {
            sinhRatio += term;
            for (int k = 0; k < 3; ++k)
                sums[k] += term / (k + m + 1);
            term *= x * x / ((m + 1) * (m + 2));
            if (term < 1e-20)
                break;
        }
        for (int k = 0; k < 3; ++k)
            J[k] = sums[k] / sinhRatio;
        return;
    }
    const double coth = (1.0 + std::exp(-2.0 * x)) / -std::expm1(-2.0 * x);
    const double tanhHalf = -std::expm1(-x) / (1.0 + std::exp(-x));
    J[0] = tanhHalf / x;
    J[1] = (coth - 1.0 / x) / x;
    J[2] = coth / x - 2.0 / (x * x) + 2.0 * tanhHalf / (x * x * x);
}

struct StcSectionTerms
{
    bool warping = false;
    double stiffness = 0.0; // E Iw / L
    double a = 0.0;         // x coth x
    double b = 0.0;         // x / sinh x
    double footLoad = 0.0;  // bimoment at the foot with both end twist rates held at 0
    double topLoad = 0.0;   // the same at the top
    double M[3] = {0.0, 0.0, 0.0}; // MT(u) = M0 + M1 u + M2 u^2, u = xi / L
};

StcSectionTerms MakeTerms(const StcTorsionSection& section)
{
    StcSectionTerms terms;
    const double L = section.length;
    terms.M[0] = section.MTFoot;
    terms.M[1] = -section.mFoot * L;
    terms.M[2] = -(section.mTop - section.mFoot) * L / 2.0;
    if (!(section.EIw > 0.0) || !(L > 0.0))
        return terms;
    terms.warping = true;
    const double x = std::sqrt(std::max(0.0, section.GIT) / section.EIw) * L;
    terms.stiffness = section.EIw / L;
    terms.a = XCoth(x);
    terms.b = XCsch(x);
    double J[3];
    KernelMoments(x, J);
    const double* M = terms.M;
    terms.footLoad = L * ((M[0] + M[1] + M[2]) * J[0] - (M[1] + 2.0 * M[2]) * J[1] + M[2] * J[2]);
    terms.topLoad = -L * (M[0] * J[0] + M[1] * J[1] + M[2] * J[2]);
    return terms;
}

} // namespace

void SolveWarpingTorsion(std::span<StcTorsionSection> sections)
{
    const std::size_t n = sections.size();
    std::vector<StcSectionTerms> terms(n);
    for (std::size_t j = 0; j < n; ++j)
        terms[j] = MakeTerms(sections[j]);

    // Row i holds the bimoment balance at the top of section i: the twist rate there is
    // unknown i; the twist rate at the clamp is 0.
    std::vector<double> lower(n, 0.0), diag(n, 0.0), upper(n, 0.0), rhs(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const StcSectionTerms& below = terms[i];
        const bool hasAbove = i + 1 < n && terms[i + 1].warping;
        if (!below.warping && !hasAbove) {
            diag[i] = 1.0;
            continue;
        }
        rhs[i] = sections[i].bimomentTop;
        if (below.warping) {
            diag[i] += below.stiffness * below.a;
            if (i > 0)
                lower[i] = -below.stiffness * below.b;
            rhs[i] -= below.topLoad;
        }
        if (hasAbove) {
            const StcSectionTerms& above = terms[i + 1];
            diag[i] += above.stiffness * above.a;
            upper[i] = -above.stiffness * above.b;
            rhs[i] += above.footLoad;
        }
    }

    // The matrix is symmetric and diagonally dominant, so elimination without pivoting is
    // stable. A vanishing pivot means a run that nothing holds against twisting (no St. Venant
    // stiffness and no clamp); its twist rate is then taken as 0.
    for (std::size_t i = 0; i < n; ++i) {
        const double scale = std::abs(diag[i]);
        if (i > 0) {
            const double factor = lower[i];
            diag[i] -= factor * upper[i - 1];
            rhs[i] -= factor * rhs[i - 1];
        }
        if (!(std::abs(diag[i]) > 1e-13 * scale)) {
            diag[i] = 1.0;
            upper[i] = 0.0;
            rhs[i] = 0.0;
        }
        upper[i] /= diag[i];
        rhs[i] /= diag[i];
    }
    std::vector<double> rate(n, 0.0);
    for (std::size_t k = n; k-- > 0;)
        rate[k] = rhs[k] - (k + 1 < n ? upper[k] * rate[k + 1] : 0.0);

    for (std::size_t j = 0; j < n; ++j) {
        StcTorsionSection& section = sections[j];
        const StcSectionTerms& t = terms[j];
        const double MT[2] = {t.M[0], t.M[0] + t.M[1] + t.M[2]};
        if (!t.warping) {
            for (int end = 0; end < 2; ++end) {
                section.Mw[end] = 0.0;
                section.MTr[end] = MT[end];
                section.MTw[end] = 0.0;
            }
            continue;
        }
        const double foot = j > 0 ? rate[j - 1] : 0.0;
        const double top = rate[j];
        section.Mw[0] = t.stiffness * (-t.a * foot + t.b * top) + t.footLoad;
        section.Mw[1] = t.stiffness * (-t.b * foot + t.a * top) + t.topLoad;
        section.MTr[0] = section.GIT * foot;
        section.MTr[1] = section.GIT * top;
        for (int end = 0; end < 2; ++end)
            section.MTw[end] = MT[end] - section.MTr[end];
    }
}
