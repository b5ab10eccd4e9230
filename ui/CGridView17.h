#pragma once
// "Tabelle Lastfälle": the members of the current load-case combination, each a load case (its
// row in the list of load cases) with its factor. Every stored change rebuilds the
// combination's loads from its members at once, and the picture shows them with one group per
// member.

#include "CInputRowsTable.h"

#include "database/CDBLastkombi.h"

struct CCombinationEntryRows
{
    using Record = CDBLastkombi;
    using Element = CIndexLastfall;
    static auto& Elements(auto& record) { return record.entries; }
    static bool HasResults(const Record& record) { return record.bundle.calculated != 0; }
    static void Draw(Record& record, CGeoDrawing& drawing)
    {
        record.bundle.DrawLoadCombination(&drawing, static_cast<int>(record.entries.size()));
    }
    static constexpr bool AxisCross = false;
};

class CGridView17 : public CInputRowsTable<CCombinationEntryRows>
{
public:
    explicit CGridView17(const StcTableLinks& links, QWidget* parent = nullptr);

protected:
    // Rebuilds the combination's loads from its members (a member that names no load case or
    // one without results is reported there), then the picture.
    void AfterStore(CDBObject& record) override;
};
