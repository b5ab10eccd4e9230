#pragma once
// Simple polygon lying in a plane. Its vertices are held as local x, y of the plane's frame;
// every change of the vertices validates the polygon (at least 3 distinct vertices, no
// overlapping, touching or crossing edges, area above 1e-6) and turns it counter-clockwise.
// An invalid polygon is empty for every query. The file record is the plane's only.

#include "CVkFlaeche.h"

#include <vector>

class CVkVieleck : public CVkFlaeche
{
public:
    CVkVieleck();
    // Vertices (x[i], y[i]) in the plane's frame.
    CVkVieleck(const CVkEbene& plane, const double* x, const double* y, int n);
    // Global points; their distance from the plane is dropped.
    CVkVieleck(const CVkEbene& plane, const CVkPunkt* points, int n);
    CVkVieleck(const CVkEbene& plane, const std::vector<CVkPunkt>& points);
    CVkVieleck(const CVkVieleck& other);
    ~CVkVieleck() override;

    CVkVieleck& operator=(const CVkVieleck& other);
    void Set(const CVkEbene& plane, const double* x, const double* y, int n);
    void Set(const CVkEbene& plane, const CVkPunkt* points, int n);
    void Set(const CVkEbene& plane, const std::vector<CVkPunkt>& points);
    void Set(const CVkVieleck& other);

    int GetVertexCount() const;
    // Vertex i as a local point (x, y, 0); an index past the last vertex gives vertex 0, and a
    // polygon without vertices gives the local origin.
    CVkPunkt GetLocalVertex(int i) const;
    CVkPunkt GetVertex(int i) const;
    // Signed area in the local frame, positive for counter-clockwise vertices.
    double GetArea() const;
    // Removes repeated vertices, checks the edges and the area, orients counter-clockwise.
    void Validate();

    int IsEmpty() const override;
    int IsOnOutline(const CVkPunkt& p, double* position, int range) const override;
    int IntersectLine(const CVkGerade& line, std::vector<CVkPunkt>& points) const override;
    int Contains(const CVkPunkt& p) const override;
    // The centroid; the global origin for a polygon without area.
    CVkPunkt GetCentre() const override;
    // Containment of a local point by a winding count over quadrants; the outline is inside.
    virtual int ContainsLocal(double x, double y) const;

    using CVkEbene::IntersectLine;

    // The record holds the plane only; after reading, the kept vertices are validated anew
    // against the new plane.
    bool ReadFromStream(std::FILE* stream) override;
    bool ReadFromFile(CBinaryReader& file) override;

protected:
    explicit CVkVieleck(int typeId);
    // Replaces plane and vertices, then validates.
    void Assign(const CVkEbene& plane, std::vector<double> coordinates);

private:
    int m_valid = 0;
    std::vector<double> m_coordinates; // x0, y0, x1, y1, ...
};
