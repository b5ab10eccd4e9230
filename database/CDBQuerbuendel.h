#pragma once
// A cross-section bundle: storeys of equal height whose plan is put together from single
// cross-sections, each shifted and turned, into one combined cross-section.

#include "CDBObject.h"

#include "analysis/CQuerschnitt.h"

#include <optional>
#include <vector>

// One member of a bundle: which single cross-section (its position among them) and where.
class CIndexEinzelquerschnitt
{
public:
    CIndexEinzelquerschnitt() = default;
    CIndexEinzelquerschnitt(int ordinal_, double y_, double z_, double al_)
        : ordinal(ordinal_), y(y_), z(z_), al(al_)
    {
    }

    void Init() { *this = CIndexEinzelquerschnitt(); }
    bool operator==(const CIndexEinzelquerschnitt& other) const;
    bool operator!=(const CIndexEinzelquerschnitt& other) const { return !(*this == other); }

    // The 28-byte file record: ordinal, y, z, al.
    bool Load(CBinaryReader& file, std::uint32_t version);
    void Save(CBinaryWriter& file) const;

    int ordinal = 0; // among the single cross-sections, 0-based; shown + 1
    double y = 0.0;  // shift [m]
    double z = 0.0;
    double al = 0.0; // turn [degrees], counter-clockwise from +y toward +z, before the shift
};

class CDBQuerbuendel final : public CDBRecord<CDBQuerbuendel>
{
public:
    CDBQuerbuendel() { Init(); }
    explicit CDBQuerbuendel(CDataBase* owner) : CDBRecord(owner) { Init(); }
    // Takes everything but the needs-prepare flag and the torsion characteristic.
    CDBQuerbuendel(const CDBQuerbuendel& other) : CDBRecord() { Init(); Copy(other); }

    // Assembles the combined cross-section from the members. An entry naming no single
    // cross-section, and a member with an index that would leave int at its place in the combined
    // section, are left out without a word: CheckInput names them.
    bool Prepare() override;
    // Prepares when needed, checks, calculates the combined section and the torsion
    // characteristic. Without force a bundle that still needs its prepare fails silently; one
    // that fails its check loses its section's results. A combined section whose values give no
    // unit stresses is calculated without a message: the load cases that stack it say that they
    // cannot be calculated.
    bool Calculate(bool force) override;
    // Reads the record; a combined section stored as calculated gets its results back, and the
    // torsion characteristic its value, from the store's calculation after loading. A storey
    // count outside MinStoreyCount to MaxStoreyCount fails the reader.
    bool Load(CBinaryReader& file, std::uint32_t version) override;
    void Save(CBinaryWriter& file) const override;
    bool EqualsContent(const CDBObject& other) const override;
    // The record's sub-chapters of an output protocol.
    void Print(const CDBAusgabe& protocol, CComposer& composer, int part) override;
    bool MarkChanged() override;
    bool UsesMember(int ordinal) const override { return UsesSingleSection(ordinal); }

    bool UsesSingleSection(int ordinal) const;
    // The bundle's own input tests, with their messages.
    bool CheckInput() const;
    // The torsion characteristic; none without warping stiffness (or before a calculation).
    std::optional<double> GetTEw() const { return m_TEw; }

    // The combined section with one group per member; prepares it first when needed.
    void DrawSection(CGeoDrawing* drawing);
    // The unit-stress diagram of one kind (Nx, My, Mz, Mw, Vy, Vz, MTr, MTw), scaled alike for
    // all calculated bundles of the project, with an axis cross.
    void DrawUnitStresses(CGeoDrawing* drawing, int kind);

    std::vector<CIndexEinzelquerschnitt> entries;
    double storeyHeight = 0.0;
    int storeyCount = 1;
    int needsPrepare = 0; // nonzero while section does not reflect the members
    CQuerschnitt section; // the combined cross-section, owned by this record

private:
    friend class CDBRecord<CDBQuerbuendel>;
    void CopyData(const CDBQuerbuendel& other);
    void Init();
    // Eight unit-stress pictures in two rows of four, each row under its title; for a
    // calculated combined section without unit stresses one line (2057) that says so.
    void PrintUnitStressPictures(const CDBAusgabe& protocol, CComposer& composer);

    std::optional<double> m_TEw;
};
