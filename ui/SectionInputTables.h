#pragma once
// The input tables of the current single cross-section: its wall points, wall axes and wall
// openings. Selected rows highlight their elements in the drawing and elements picked in the
// drawing select their rows; the three tables share the view group of the section's picture.

#include "CInputRowsTable.h"

#include "database/CDBEinzelquerschnitt.h"

// The three arrays share their record, its results and its picture: the whole cross-section.
struct CSectionRows
{
    using Record = CDBEinzelquerschnitt;
    static bool HasResults(const Record& record) { return record.section.valid != 0; }
    static void Draw(Record& record, CGeoDrawing& drawing) { record.DrawSection(&drawing); }
    static constexpr bool AxisCross = true;
};

struct CWallPointRows : CSectionRows
{
    using Element = CWandpunkt;
    static auto& Elements(auto& record) { return record.section.points; }
};

struct CWallAxisRows : CSectionRows
{
    using Element = CWandachse;
    static auto& Elements(auto& record) { return record.section.axes; }
};

struct COpeningRows : CSectionRows
{
    using Element = CWandoeffnung;
    static auto& Elements(auto& record) { return record.section.openings; }
};

// "Tabelle Wandpunkte": number, y and z of each wall point.
class CGridView07 : public CInputRowsTable<CWallPointRows>
{
public:
    explicit CGridView07(const StcTableLinks& links, QWidget* parent = nullptr);
};

// "Tabelle Wandachsen": start and end point (positions in the wall-point table) and thickness
// of each wall axis; after a calculation the filler cell tells the wall's length and angle.
class CGridView08 : public CInputRowsTable<CWallAxisRows>
{
public:
    explicit CGridView08(const StcTableLinks& links, QWidget* parent = nullptr);

protected:
    void FillCells(const CDBObject& record) override;
    // A new wall starts where the last one ended and runs to the point after its start.
    std::optional<std::string> ProposeNewRowText(int column, const std::string& current) const override;

private:
    // "l= ..[m], al= .. [°Grad]" of a calculated axis; empty without its wall element.
    static std::string WallText(const CQuerschnitt& section, int axis);
};

// "Tabelle Wandöffnungen": the wall axis (a position in the wall-axis table) and the
// dimensions of each opening.
class CGridView09 : public CInputRowsTable<COpeningRows>
{
public:
    explicit CGridView09(const StcTableLinks& links, QWidget* parent = nullptr);
};
