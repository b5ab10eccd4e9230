/*
 * Builds, combines and inverts affine transformations and applies them to points. The Set methods
 * for translation, scaling and rotation start from the identity and discard what the matrix held,
 * while Translate, Scale and Rotate build such a matrix in a temporary and multiply it onto the
 * current one. Multiply and Invert work on copies and leave this object unchanged. The order of
 * calls matters, because matrix products do not commute.
 */
#include "CVkMatrix.h"

#include "BinaryFile.h"
#include "NumericHelpers.h"

#include <cmath>
#include <utility>

namespace {

// Removes rounding residue: cos(pi/2) comes out as about 6e-17 in doubles, and a coordinate made
// from it should read as 0.
double Snap(double value) { return std::fabs(value) <= VkPivotTolerance ? 0.0 : value; }
}

bool CVkMatrix::operator==(const CVkMatrix& other) const
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(m[r][c] - other.m[r][c]) > VkTolerance)
                return false;
    return true;
}

void CVkMatrix::SetIdentity() { *this = CVkMatrix(); }

CVkMatrix CVkMatrix::Multiply(const CVkMatrix& b) const
{
    CVkMatrix product;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += m[i][k] * b.m[k][j];
            product.m[i][j] = sum;
        }
    }
    return product;
}

// The steps that reduce a to the identity are applied to b as well, which starts as the identity
// and so ends as the inverse, apart from the column exchanges.
int CVkMatrix::Invert(CVkMatrix& out) const
{
    CVkMatrix a = *this;
    CVkMatrix b;
    int ok = 1;
    int swappedColumn[4];
    for (int k = 0; k < 4; ++k) {
        int pivotRow = k;
        int pivotColumn = k;
        // The largest entry of the rows and columns not yet treated becomes the pivot, which keeps
        // the divisions from magnifying rounding errors.
        for (int r = k; r < 4; ++r)
            for (int c = k; c < 4; ++c)
                if (std::fabs(a.m[r][c]) > std::fabs(a.m[pivotRow][pivotColumn])) {
                    pivotRow = r;
                    pivotColumn = c;
                }
        for (int c = 0; c < 4; ++c) {
            std::swap(a.m[k][c], a.m[pivotRow][c]);
            std::swap(b.m[k][c], b.m[pivotRow][c]);
        }
        // The column exchange renames unknowns; it is undone on the rows of the result.
        for (int r = 0; r < 4; ++r)
            std::swap(a.m[r][k], a.m[r][pivotColumn]);
        swappedColumn[k] = pivotColumn;

        const double pivot = a.m[k][k];
        if (std::fabs(pivot) > VkPivotTolerance) {
            for (int c = 0; c < 4; ++c) {
                a.m[k][c] /= pivot;
                b.m[k][c] /= pivot;
            }
        } else {
            // The division is skipped for a pivot too small to use, but the loop runs on, so out
            // is filled even when the result is 0.
            ok = 0;
        }
        for (int r = 0; r < 4; ++r) {
            if (r == k)
                continue;
            // The factor is saved first because the loop overwrites a.m[r][k] when c reaches k.
            const double f = a.m[r][k];
            for (int c = 0; c < 4; ++c) {
                a.m[r][c] -= f * a.m[k][c];
                b.m[r][c] -= f * b.m[k][c];
            }
        }
    }
    // The exchanges are undone from last to first, since each was made on columns that the earlier
    // ones had already moved.
    for (int k = 3; k >= 0; --k)
        for (int c = 0; c < 4; ++c)
            std::swap(b.m[k][c], b.m[swappedColumn[k]][c]);
    for (int k = 0; k < 4; ++k)
        if (std::fabs(a.m[k][k]) <= VkPivotTolerance)
            ok = 0;
    // Writing out only at the end allows a matrix to be inverted into itself.
    out = b;
    return ok;
}

CVkPunkt CVkMatrix::Transform(const CVkPunkt& p) const
{
    double result[3];
    for (int r = 0; r < 3; ++r)
        result[r] = Snap(m[r][0] * p.x + m[r][1] * p.y + m[r][2] * p.z + m[r][3]);
    return CVkPunkt(result[0], result[1], result[2]);
}

void CVkMatrix::SetTranslation(double tx, double ty, double tz)
{
    SetIdentity();
    m[0][3] = tx;
    m[1][3] = ty;
    m[2][3] = tz;
}

void CVkMatrix::SetTranslation(const CVkPunkt& t) { SetTranslation(t.x, t.y, t.z); }

void CVkMatrix::SetScaling(double sx, double sy, double sz)
{
    SetIdentity();
    const double factors[3] = {sx, sy, sz};
    // A factor near 0 would flatten the axis and make the matrix singular, so the 1 from the
    // identity stays: factors 2, 0, 1 give the diagonal 2, 1, 1.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(factors[i]) > VkTolerance)
            m[i][i] = factors[i];
}

void CVkMatrix::SetRotationX(double a)
{
    SetIdentity();
    m[1][1] = std::cos(a);
    m[1][2] = -std::sin(a);
    m[2][1] = std::sin(a);
    m[2][2] = std::cos(a);
}

void CVkMatrix::SetRotationY(double a)
{
    SetIdentity();
    m[0][0] = std::cos(a);
    // The signs are mirrored against the X and Z versions because this rotation carries z towards
    // x: a quarter turn takes (0, 0, 1) to (1, 0, 0).
    m[0][2] = std::sin(a);
    m[2][0] = -std::sin(a);
    m[2][2] = std::cos(a);
}

void CVkMatrix::SetRotationZ(double a)
{
    SetIdentity();
    m[0][0] = std::cos(a);
    m[0][1] = -std::sin(a);
    m[1][0] = std::sin(a);
    m[1][1] = std::cos(a);
}

// The shift is itself subject to the existing mapping: after a scaling by 2, Translate(1, 0, 0)
// sends the origin to (2, 0, 0).
void CVkMatrix::Translate(double tx, double ty, double tz)
{
    CVkMatrix e;
    e.SetTranslation(tx, ty, tz);
    *this = Multiply(e);
}

void CVkMatrix::Translate(const CVkPunkt& t) { Translate(t.x, t.y, t.z); }

void CVkMatrix::Scale(double sx, double sy, double sz)
{
    CVkMatrix e;
    e.SetScaling(sx, sy, sz);
    *this = Multiply(e);
}

void CVkMatrix::Rotate(double ax, double ay, double az)
{
    // One temporary serves all three factors because each SetRotation call resets it to the
    // identity. The z rotation is multiplied on last and thus acts on a point first.
    CVkMatrix e;
    if (std::fabs(ax) > VkTolerance) {
        e.SetRotationX(ax);
        *this = Multiply(e);
    }
    if (std::fabs(ay) > VkTolerance) {
        e.SetRotationY(ay);
        *this = Multiply(e);
    }
    if (std::fabs(az) > VkTolerance) {
        e.SetRotationZ(az);
        *this = Multiply(e);
    }
}

// The entries form one block of 16 doubles, so a pointer to the first one covers the record row by
// row.
bool CVkMatrix::ReadFromStream(std::FILE* stream) { return ReadGeoDoubles(stream, &m[0][0], 16); }
bool CVkMatrix::ReadFromFile(CBinaryReader& file) { return ReadGeoDoubles(file, &m[0][0], 16); }
bool CVkMatrix::WriteToStream(std::FILE* stream) const { return WriteGeoDoubles(stream, &m[0][0], 16); }
void CVkMatrix::WriteToFile(CBinaryWriter& file) const { WriteGeoDoubles(file, &m[0][0], 16); }
