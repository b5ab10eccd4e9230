#pragma once
// The unit stresses of a bundle's combined cross-section (table 13): for each of the eight
// internal-force kinds the smallest and the largest unit stress over all walls, with the wall
// and the relative position where it occurs, in a block of normal and a block of shear
// stresses. The selected row chooses the kind whose diagram the picture shows.

#include "CGridViewResult.h"

class CQuerschnitt;

class CGridView13 final : public CGridViewResult
{
    Q_OBJECT

public:
    explicit CGridView13(const StcTableLinks& links, QWidget* parent = nullptr);

    static StcGridLayout Layout();

protected:
    void FillCells(const CDBObject& record) override;
    int ComponentCount(const CDBObject& record) const override;
    int RowOfComponent(int component) const override;
    int ComponentOfRow(int row) const override;
    void DrawComponent(CDBObject& record, CGeoDrawing& drawing, int component) override;
    void WriteCornerTexts(const CDBObject& record, int component) override;

private:
    static const CQuerschnitt& SectionOf(const CDBObject& record);
    // Whether the table lists the eight kinds: not for a calculated section without unit
    // stresses, which shows under its title one line that says so.
    static bool ListsKinds(const CDBObject& record);
};
