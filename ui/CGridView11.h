#pragma once
// "Tabelle Teilquerschnitte": the members of the current cross-section bundle, each a single
// cross-section (its row in the list of single cross-sections) shifted by y, z and turned by al
// degrees. Every stored change rebuilds the bundle's combined cross-section at once, and the
// picture shows it with one group per member.

#include "CInputRowsTable.h"

#include "database/CDBQuerbuendel.h"

struct CBundleEntryRows
{
    using Record = CDBQuerbuendel;
    using Element = CIndexEinzelquerschnitt;
    static auto& Elements(auto& record) { return record.entries; }
    static bool HasResults(const Record& record) { return record.section.valid != 0; }
    static void Draw(Record& record, CGeoDrawing& drawing) { record.DrawSection(&drawing); }
    static constexpr bool AxisCross = true;
};

class CGridView11 : public CInputRowsTable<CBundleEntryRows>
{
public:
    explicit CGridView11(const StcTableLinks& links, QWidget* parent = nullptr);

protected:
    // Rebuilds the combined cross-section from the members, then the picture.
    void AfterStore(CDBObject& record) override;
};
