#pragma once
// The input rows of a cross-section: wall points, wall axes between two points and wall
// openings on the axes. Each row is a value type; equality is tolerant and covers only the
// typed fields, the derived ones (part, element, graphic) are carried but never compared.

#include "geometry/BinaryFile.h"

#include <cstdint>

class CWandpunkt
{
public:
    CWandpunkt() = default;
    CWandpunkt(int number_, double y_, double z_) : number(number_), y(y_), z(z_) {}

    bool operator==(const CWandpunkt& other) const;
    bool operator!=(const CWandpunkt& other) const { return !(*this == other); }

    // The 20-byte file record: number, y, z.
    bool Load(CBinaryReader& reader, int version);
    void Save(CBinaryWriter& writer) const;

    int number = 0;
    double y = 0.0;
    double z = 0.0;
    int part = -1;    // partial cross-section, written by the calculation
    int graphic = -1; // display-list group, -1 when not drawn
};

class CWandachse
{
public:
    bool operator==(const CWandachse& other) const;
    bool operator!=(const CWandachse& other) const { return !(*this == other); }

    // The 16-byte file record: start and end point index, thickness.
    bool Load(CBinaryReader& reader, int version);
    void Save(CBinaryWriter& writer) const;

    int start = 0; // wall point indices, 0-based
    int end = 0;
    double t = 0.0;   // wall thickness
    int element = -1; // wall element in its partial cross-section, written by the calculation
    int graphic = -1;
};

class CWandoeffnung
{
public:
    bool operator==(const CWandoeffnung& other) const;
    bool operator!=(const CWandoeffnung& other) const { return !(*this == other); }

    // The 44-byte file record: axis index, ti, a, b, h, BrH.
    bool Load(CBinaryReader& reader, int version);
    void Save(CBinaryWriter& writer) const;

    int axis = 0;     // wall axis, 0-based
    double ti = 0.0;  // ideal wall thickness inside the opening
    double a = 0.0;   // distance of the opening's start from the axis start
    double b = 0.0;   // width along the axis
    double h = 0.0;   // height
    double BrH = 0.0; // parapet height
    int graphic = -1;
};
