#pragma once
// The result tables of a load case and of a combination, one class per kind of result with the
// record class as its parameter:
//   CGridViewStresses  the normal stresses (tables 16 and 18) and the shear stresses (21 and
//                      23) at the start and the end of every bar section above the foundation,
//                      with the wall and the place of each extreme and its contributions; a
//                      row draws the stresses of its bar-section end.
//   CGridViewForces    the extremes of the internal forces along the height (tables 20 and
//                      22), one row per component: the normal force of each partial
//                      cross-section, then Vy, Vz, MT, My, Mz, Mw, MTr, MTw; a row draws its
//                      diagram along the height with its extremes in the corner.

#include "CGridViewResult.h"

class CStabbuendel;

class CGridViewStresses final : public CGridViewResult
{
    Q_OBJECT

public:
    // number: 16 and 18 the normal stresses, 21 and 23 the shear stresses of a load case and
    // of a combination.
    CGridViewStresses(int number, const StcTableLinks& links, QWidget* parent = nullptr);

    static StcGridLayout Layout(int number);

protected:
    void FillCells(const CDBObject& record) override;
    int ComponentCount(const CDBObject& record) const override;
    void DrawComponent(CDBObject& record, CGeoDrawing& drawing, int component) override;

private:
    // Fills the grid row of one end (0 start, 1 end) of a bar section.
    void FillSectionEnd(const CStabbuendel& bar, int section, int end);

    int m_kind; // 0 normal stresses, 1 shear stresses
};

class CGridViewForces final : public CGridViewResult
{
    Q_OBJECT

public:
    // number: 20 a load case, 22 a combination.
    CGridViewForces(int number, const StcTableLinks& links, QWidget* parent = nullptr);

    static StcGridLayout Layout(int number);

protected:
    void FillCells(const CDBObject& record) override;
    int ComponentCount(const CDBObject& record) const override;
    void DrawComponent(CDBObject& record, CGeoDrawing& drawing, int component) override;
    void WriteCornerTexts(const CDBObject& record, int component) override;

private:
    // The combination's table explains the torsion lines in its MTr and MTw diagrams too.
    bool m_combination;
};
