#pragma once
// The record of one load-case combination: load cases with factors, whose loads it assembles
// into its own bar before that bar is calculated like a load case's.

#include "CDBObject.h"

#include "analysis/CStabbuendel.h"

#include <vector>

class CDBLastfall;

// One entry of a combination: a load case by its position among the load cases, and a factor.
class CIndexLastfall
{
public:
    CIndexLastfall() = default;
    CIndexLastfall(int ordinal_, double factor_) : ordinal(ordinal_), factor(factor_) {}

    void Init() { *this = CIndexLastfall(); }
    void Copy(const CIndexLastfall& other) { *this = other; }
    bool operator==(const CIndexLastfall& other) const;
    bool operator!=(const CIndexLastfall& other) const { return !(*this == other); }

    // The 12-byte file record: ordinal, factor.
    bool Load(CBinaryReader& file, std::uint32_t version);
    void Save(CBinaryWriter& file) const;

    int ordinal = 0; // among the load cases, 0-based; shown + 1
    double factor = 0.0;
};

class CDBLastkombi final : public CDBRecord<CDBLastkombi>
{
public:
    CDBLastkombi() { Init(); }
    explicit CDBLastkombi(CDataBase* owner) : CDBRecord(owner) { Init(); }
    // Takes everything but the needs-prepare flag.
    CDBLastkombi(const CDBLastkombi& other) : CDBRecord() { Init(); Copy(other); }

    // Assembles the bar's loads from the member load cases, each load with its entry's factor;
    // false after message 2035, 2036 or 2007, the flag needsPrepare then stays set.
    bool Prepare() override;
    // Without force a combination that needs its preparation fails silently. One whose loads
    // are assembled checks its entries as its preparation does, with the same messages, and is
    // not calculated when one fails.
    bool Calculate(bool force) override;
    bool Load(CBinaryReader& file, std::uint32_t version) override;
    void Save(CBinaryWriter& file) const override;
    // Name, description and entries; the assembled loads are not compared.
    bool EqualsContent(const CDBObject& other) const override;
    // The record's sub-chapters of an output protocol.
    void Print(const CDBAusgabe& protocol, CComposer& composer, int part) override;
    bool MarkChanged() override;
    bool UsesMember(int ordinal) const override { return UsesLoadCase(ordinal); }
    // A load of the assembled lists by the load case it was copied from and its number there.
    StcLoadName NameLoad(std::span<const CEinwirkung> loads, int i) const override;

    bool UsesLoadCase(int ordinal) const;
    bool IsCalculated() const { return needsPrepare == 0 && bundle.calculated != 0; }
    // The result drawings of the tables; nothing while the combination is not calculated.
    void DrawForceDiagram(CGeoDrawing* drawing, int index);
    void DrawSectionStresses(CGeoDrawing* drawing, int row, int end, int kind);

    std::vector<CIndexLastfall> entries;
    CStabbuendel bundle; // its owner is this record
    int needsPrepare = 0; // nonzero while the bar's loads do not reflect the entries

private:
    friend class CDBRecord<CDBLastkombi>;
    void CopyData(const CDBLastkombi& other);
    void Init();
    // The load case of every entry, in entry order; false after message 2035 or 2036 for the
    // first entry whose load case does not exist or is not calculated.
    bool FindMembers(std::vector<const CDBLastfall*>& members) const;
};
