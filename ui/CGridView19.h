#pragma once
// "Tabelle Ausgabeeinstellungen": the outline of the current output protocol, one row per
// entry, with a check box for printing the entry and one for a page break before it. A click
// is stored at once as one change of the protocol and refreshes the preview; nothing is typed.
// Switching an entry's printing switches its whole subtree; switching it on switches its
// ancestors on, switching it off switches off each ancestor below which nothing stays printed.

#include "CGridView.h"

class CDBAusgabe;

class CGridView19 final : public CGridView
{
public:
    // The first entries (the page layout and the table of contents) take no page break.
    static constexpr int FixedEntries = 5;

    explicit CGridView19(const StcTableLinks& links, QWidget* parent = nullptr);

    // false: fill the rows from the current protocol; true: store the boxes into a copy of it,
    // refill, and refresh the preview, also when nothing changed.
    void TransferData(bool save) override;
    // The current record when it is an output protocol.
    CDBAusgabe* GetSelectedProtocol() const;

protected:
    void FillCells(const CDBObject& record) override;
    void StoreCells(CDBObject& copy) override;
    // Only the preview follows a change; the table's picture stays as it is.
    void AfterStore(CDBObject& /*record*/) override {}
    // Toggles the box clicked and stores; false for a disabled cell or without a protocol.
    bool OnLButtonClickedRowCol(int row, int column) override;

private:
    void TogglePrinted(const CDBAusgabe& protocol, int row);
};
