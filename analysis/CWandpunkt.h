#pragma once
// The input rows of a cross-section: wall points, wall axes between two points and wall
// openings on the axes. Each row is a value type; equality is tolerant and covers only the
// typed fields, the derived ones (part, element, graphic) are carried but never compared.

#include "BinaryFile.h"

#include <cstdint>

class CWandpunkt
{
public:
    CWandpunkt() { Init(); }
    CWandpunkt(int number, double y, double z);
    CWandpunkt(const CWandpunkt& other) { Copy(other); }
    virtual ~CWandpunkt() = default;
    CWandpunkt& operator=(const CWandpunkt& other)
    {
        Copy(other);
        return *this;
    }

    void Init();
    void Copy(const CWandpunkt& other);
    bool operator==(const CWandpunkt& other) const;
    bool operator!=(const CWandpunkt& other) const { return !(*this == other); }

    // The 20-byte file record: number, y, z.
    bool Load(CBinaryReader& reader, int version);
    void Save(CBinaryWriter& writer) const;

    int number;
    double y;
    double z;
    int part;    // partial cross-section, written by the calculation
    int graphic; // display-list group, -1 when not drawn
};

class CWandachse
{
public:
    CWandachse() { Init(); }
    CWandachse(const CWandachse& other) { Copy(other); }
    virtual ~CWandachse() = default;
    CWandachse& operator=(const CWandachse& other)
    {
        Copy(other);
        return *this;
    }

    void Init();
    void Copy(const CWandachse& other);
    bool operator==(const CWandachse& other) const;
    bool operator!=(const CWandachse& other) const { return !(*this == other); }

    // The 16-byte file record: start and end point index, thickness.
    bool Load(CBinaryReader& reader, int version);
    void Save(CBinaryWriter& writer) const;

    int start; // wall point indices, 0-based
    int end;
    double t;    // wall thickness
    int element; // wall element in its partial cross-section, written by the calculation
    int graphic;
};

class CWandoeffnung
{
public:
    CWandoeffnung() { Init(); }
    CWandoeffnung(const CWandoeffnung& other) { Copy(other); }
    virtual ~CWandoeffnung() = default;
    CWandoeffnung& operator=(const CWandoeffnung& other)
    {
        Copy(other);
        return *this;
    }

    void Init();
    void Copy(const CWandoeffnung& other);
    bool operator==(const CWandoeffnung& other) const;
    bool operator!=(const CWandoeffnung& other) const { return !(*this == other); }

    // The 44-byte file record: axis index, ti, a, b, h, BrH.
    bool Load(CBinaryReader& reader, int version);
    void Save(CBinaryWriter& writer) const;

    int axis;   // wall axis, 0-based
    double ti;  // ideal wall thickness inside the opening
    double a;   // distance of the opening's start from the axis start
    double b;   // width along the axis
    double h;   // height
    double BrH; // parapet height
    int graphic;
};
