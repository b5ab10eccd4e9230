#pragma once
// The lists of the five explorer folders: one row per record of the folder's class, in the
// store's order. The user renames records, edits the few values a list shows, sees which
// records have valid results, and deletes the records of the selected rows. Each list is
// stored row by row: every record whose row changed goes back to the store in a bracket of its
// own, so each is one undo step.

#include "CGridView.h"

#include <vector>

// A column of a list between the name and the status.
struct StcListColumn
{
    const char* heading;
    StcGridColumn column;
};

class CGridViewList : public CGridView
{
public:
    // Fills the list from the store, or stores every row's record that the user changed.
    void TransferData(bool save) override;
    bool CanDeleteRows() const override { return true; }
    // Deletes the records of the selected rows in one bracket; the picture follows.
    void DeleteSelectedRows() override;

    // The columns every list has.
    static constexpr int NameColumn = 1;

protected:
    // The list CGridViewkk of number k (2 to 6) of the records of a class: row numbers, the
    // name, the columns between, and the status last.
    CGridViewList(int number, const CClassID& recordClass, const std::vector<StcListColumn>& columns,
                  int groupKind, const StcTableLinks& links, QWidget* parent);

    // Whether the record's results are valid: "OK" in the status column, else "NO".
    virtual bool HasResults(const CDBObject& record) const = 0;
    // The record's values in the columns between the name and the status, and the filler.
    virtual void FillFields(int /*row*/, const CDBObject& /*record*/) {}
    // Takes those columns' texts into a copy of the row's record where they read.
    virtual void StoreFields(int /*row*/, CDBObject& /*copy*/) {}
    // The lists act on the user's selection only while a folder is shown.
    bool IsShowingExpectedRecord() const override;

    int StatusColumn() const { return DataColumns(); }

private:
    void FillRows();
    void StoreRows();
    // Takes the typed name.
    void StoreName(int row, CDBObject& copy);
};

// "Tabelle Liste Einzelquerschnitte".
class CGridView02 : public CGridViewList
{
public:
    explicit CGridView02(const StcTableLinks& links, QWidget* parent = nullptr);

protected:
    bool HasResults(const CDBObject& record) const override;
};

// "Tabelle Liste Querschnittsbündel": storey height and count of each bundle, its torsion
// characteristic once calculated, and the whole building in the picture, each bundle a group
// that its row selects.
class CGridView03 : public CGridViewList
{
public:
    explicit CGridView03(const StcTableLinks& links, QWidget* parent = nullptr);

    void ShowInGraphics() override;

    static constexpr int HeightColumn = 2;
    static constexpr int CountColumn = 3;

protected:
    bool HasResults(const CDBObject& record) const override;
    void FillFields(int row, const CDBObject& record) override;
    void StoreFields(int row, CDBObject& copy) override;
};

// "Tabelle Liste Lastfälle": factor and self-weight switch of each load case; a change of a
// calculated load case is announced first.
class CGridView04 : public CGridViewList
{
public:
    explicit CGridView04(const StcTableLinks& links, QWidget* parent = nullptr);

    static constexpr int FactorColumn = 2;
    static constexpr int SelfWeightColumn = 3;

protected:
    bool HasResults(const CDBObject& record) const override;
    void FillFields(int row, const CDBObject& record) override;
    void StoreFields(int row, CDBObject& copy) override;
    bool NeedsChangeNotice(const CDBObject& record) const override { return HasResults(record); }
    // A click on a self-weight box switches it once and stores it.
    bool OnLButtonClickedRowCol(int row, int column) override;
};

// "Tabelle Liste Lastfallkombinationen".
class CGridView05 : public CGridViewList
{
public:
    explicit CGridView05(const StcTableLinks& links, QWidget* parent = nullptr);

protected:
    bool HasResults(const CDBObject& record) const override;
};

// "Tabelle Liste Ausgabeprotokolle": a protocol has no results to lose and is always "OK".
class CGridView06 : public CGridViewList
{
public:
    explicit CGridView06(const StcTableLinks& links, QWidget* parent = nullptr);

protected:
    bool HasResults(const CDBObject& /*record*/) const override { return true; }
};
