#pragma once
// The section values of a calculated cross-section in 26 fixed rows: counts, areas, torsion
// constants, centroid, second moments of area in both normalisations, shear centre and
// principal-axis angle, each with its unit. One class for the single cross-section (table 10)
// and the combined cross-section of a bundle (table 12). Nothing can be edited or selected;
// the picture is the cross-section in plan.

#include "CGridView.h"

class CQuerschnitt;

class CGridViewSectionValues final : public CGridView
{
    Q_OBJECT

public:
    // number: 10 the single cross-section, 12 the bundle.
    CGridViewSectionValues(int number, const StcTableLinks& links, QWidget* parent = nullptr);

    static StcGridLayout Layout(int number);

    // Nothing is stored: the table only shows results.
    void TransferData(bool save) override;
    void ShowInGraphics() override;

protected:
    void FillCells(const CDBObject& record) override;

private:
    static const CQuerschnitt& SectionOf(const CDBObject& record);
};
