#pragma once
// What the calculation of a cross-section leaves behind, as one list of numbers, for tests that
// compare two calculations to the bit.

#include "CQuerschnitt.h"

#include <vector>

// Every result of a calculation that the solver leaves in the cross-section, its partial
// cross-sections, their wall elements, cells and matrix, and the input rows' derived fields.
inline std::vector<double> EveryResult(const CQuerschnitt& q)
{
    std::vector<double> r;
    const auto values = [&r](const StcQuerschnittswerte& v) {
        r.insert(r.end(), {double(v.closed), double(v.open), double(v.cells), v.yS, v.zS, v.wm, v.phi, v.yM, v.zM,
                           v.A, v.An, v.ITo, v.ITc, v.ITs, v.Ayy, v.Azz, v.Aww, v.Ayz, v.Ayw, v.Azw, v.I2, v.I1,
                           v.Aww2, v.invDet, v.invAww2});
    };
    values(q.values);
    r.insert(r.end(), {double(q.valid), q.largestUnitStress, q.shortestAxis, double(q.parts.size())});
    for (const StcEinheitsspannungExtremwert& e : q.extremes)
        r.insert(r.end(), {double(e.part), double(e.element), e.s, e.value});
    for (const CWandpunkt& p : q.points)
        r.push_back(p.part);
    for (const CWandachse& a : q.axes)
        r.push_back(a.element);
    for (const auto& part : q.parts) {
        values(part->values);
        r.insert(r.end(), {double(part->index), double(part->root), double(part->elements.size()),
                           double(part->structure.size()), double(part->cells.size())});
        r.insert(r.end(), part->matrix.begin(), part->matrix.end());
        for (const CWandelement& e : part->elements) {
            r.insert(r.end(), {double(e.axis), double(e.nodeI), double(e.nodeJ), e.t, e.L, double(e.joined[0]),
                               double(e.joined[1]), e.corr[0], e.corr[1], e.q, double(e.order), double(e.levelPos),
                               double(e.used), double(e.reversed), double(e.points.size())});
            for (const CVkPunkt& corner : e.outline)
                r.insert(r.end(), {corner.y, corner.z});
            for (const CEinheitsverschiebung& p : e.points)
                r.insert(r.end(), {p.t, p.y, p.z, p.w, p.Sy, p.Sz, p.Sw});
        }
        for (const CStrukturelement& s : part->structure)
            r.insert(r.end(), {double(s.element), double(s.sign), double(s.shared), double(s.cellStart)});
        for (const CZelle& cell : part->cells) {
            r.push_back(cell.first);
            for (const StcZellenwand& w : cell.walls)
                r.insert(r.end(), {double(w.nodeA), double(w.nodeB), double(w.sign), double(w.shared), double(w.element)});
        }
    }
    return r;
}
