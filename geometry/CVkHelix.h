#pragma once
// Circular helix standing on a plane: its axis is the plane's normal through the origin; it
// starts on the local x axis, turns counter-clockwise and rises along u x v by one pitch per
// turn up to its height. File record: radius, pitch, height (24 bytes); the plane is not
// stored, so reading keeps the helix's plane.

#include "CVkEbene.h"

#include <vector>

class CVkHelix : public CVkEbene
{
public:
    CVkHelix();
    CVkHelix(const CVkEbene& plane, double r, double p, double h);
    CVkHelix(const CVkHelix& other);
    ~CVkHelix() override;

    CVkHelix& operator=(const CVkHelix& other);
    CVkHelix& Set(const CVkEbene& plane, double r, double p, double h);
    CVkHelix& Set(const CVkHelix& other);

    // Degenerate plane, radius or pitch of 1e-6 or less.
    int IsEmpty() const;
    double GetTurns() const;
    double GetLength() const;
    // Point after turning by |phi|.
    CVkPunkt GetPointAt(double phi) const;
    CVkPunkt GetStartPoint() const;
    CVkPunkt GetEndPoint() const;
    // k pieces per full turn (|k| for k <= 0); points or chords appended, count returned.
    int GetPolyline(std::vector<CVkPunkt>& points, int k) const;
    int GetChords(std::vector<CVkGerade>& chords, int k) const;

    bool ReadFromStream(std::FILE* stream) override;
    bool ReadFromFile(CBinaryReader& file) override;
    bool WriteToStream(std::FILE* stream) const override;
    void WriteToFile(CBinaryWriter& file) const override;

    double radius = 0.0;
    double pitch = 0.0;
    double height = 0.0;
};
