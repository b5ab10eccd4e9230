#pragma once
// 4x4 transformation matrix, stored row by row. Points are column vectors (x, y, z, 1): the
// translation sits in column 3 and row 3 takes no part in the mapping. Products multiply onto
// the right, so the newest factor acts on a point first. File record: the 16 entries row by row
// (128 bytes).

#include "CVkPunkt.h"

#include <cstdio>

class CBinaryReader;
class CBinaryWriter;

class CVkMatrix
{
public:
    constexpr CVkMatrix() : m{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {}
    constexpr CVkMatrix(const CVkMatrix& other) : m{} { CopyFrom(other); }
    constexpr virtual ~CVkMatrix() {}

    constexpr CVkMatrix& operator=(const CVkMatrix& other)
    {
        CopyFrom(other);
        return *this;
    }
    CVkMatrix& Assign(const CVkMatrix& other) { return *this = other; }

    // Equal when every entry differs by at most 1e-6.
    bool operator==(const CVkMatrix& other) const;

    void SetIdentity();
    // this x b: b acts on a point first.
    CVkMatrix Multiply(const CVkMatrix& b) const;
    // Gauss-Jordan with complete pivoting; 0 when a pivot is at most 1e-15 (out then unusable).
    int Invert(CVkMatrix& out) const;
    // Image of the point; a coordinate of magnitude 1e-15 or less becomes exactly 0.
    CVkPunkt Transform(const CVkPunkt& p) const;

    void SetTranslation(double tx, double ty, double tz);
    void SetTranslation(const CVkPunkt& t);
    // A factor of magnitude 1e-6 or less leaves its axis unscaled.
    void SetScaling(double sx, double sy, double sz);
    // Right-hand rotations about one axis.
    void SetRotationX(double a);
    void SetRotationY(double a);
    void SetRotationZ(double a);

    void Translate(double tx, double ty, double tz);
    void Translate(const CVkPunkt& t);
    void Scale(double sx, double sy, double sz);
    // this = this x Rx(ax) x Ry(ay) x Rz(az), each factor only for an angle above 1e-6.
    void Rotate(double ax, double ay, double az);

    virtual bool ReadFromStream(std::FILE* stream);
    virtual bool ReadFromFile(CBinaryReader& file);
    virtual bool WriteToStream(std::FILE* stream) const;
    virtual void WriteToFile(CBinaryWriter& file) const;

    double m[4][4];

private:
    constexpr void CopyFrom(const CVkMatrix& other)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                m[r][c] = other.m[r][c];
    }
};
