#pragma once
// The output-protocol record: a levelled outline of chapters and record entries saying what
// goes into one printed document, which parts are printed and which begin a new page.

#include "CDBObject.h"

#include "geometry/CVkPunkt.h"

#include <array>
#include <vector>

// One outline entry; its five words are also its file record.
struct CPrintDocPoint
{
    std::int32_t Group = 0;      // 0 entry named by a string id; 1-4 record entry of a class
    std::int32_t Level = 0;      // 0 chapter, 1 sub-chapter or record entry, 2 sub-entry
    std::int32_t ChildCount = 0; // direct children
    std::int32_t Key = 0;        // string id (group 0) or database index (groups 1-4)
    std::uint32_t Flags = 0;     // bit 0 printed, bit 1 page break before, bits 2-4 carried

    void Init() { *this = CPrintDocPoint(); }
    void SetFlags(int b0, int b1, int b2, int b3, int b4);
    void SetPrint(int b) { SetFlags(b, IsNewPage(), GetBit2(), GetBit3(), GetBit4()); }
    void SetNewPage(int b) { SetFlags(IsPrinted(), b, GetBit2(), GetBit3(), GetBit4()); }
    int IsPrinted() const { return Flags & 1; }
    int IsNewPage() const { return (Flags >> 1) & 1; }
    int GetBit2() const { return (Flags >> 2) & 1; }
    int GetBit3() const { return (Flags >> 3) & 1; }
    int GetBit4() const { return (Flags >> 4) & 1; }

    bool Load(CBinaryReader& file, std::uint32_t version);
    void Save(CBinaryWriter& file) const;

    bool operator==(const CPrintDocPoint&) const = default;
};

// The parts of a record that the sub-entries under it print, numbered as the entry's string id
// less the chapter's. A record's Print gets this number; the ids in front of the first part are
// the chapter's fixed sub-chapters.
enum ESectionPart { SectionPartPicture = 2, SectionPartInput, SectionPartValues };
enum EBundlePart {
    BundlePartPicture = 3,
    BundlePartMembers,
    BundlePartValues,
    BundlePartUnitStressPictures,
    BundlePartUnitStressTable
};
enum ELoadCasePart {
    LoadCasePartPicture = 2,
    LoadCasePartInput,
    LoadCasePartForcePictures,
    LoadCasePartForceTable,
    LoadCasePartNormalStresses,
    LoadCasePartShearStresses
};
enum ECombinationPart {
    CombinationPartInput = 2,
    CombinationPartForcePictures,
    CombinationPartForceTable,
    CombinationPartNormalStresses,
    CombinationPartShearStresses
};

// A record class with a chapter of its own: the outline group of its record entries, the
// chapter's string id and the first and last part of each record. The ids of a chapter's
// entries follow one another: the chapter, its fixed sub-chapters (the last of them lists the
// class's records), then the sub-entries of the parts.
struct StcChapterClass
{
    CClassID mask;
    int group;
    int chapterKey;
    int firstPart;
    int lastPart;

    constexpr int GetFixedCount() const { return firstPart - 1; }
    constexpr int GetSubCount() const { return lastPart - firstPart + 1; }
    constexpr int GetListKey() const { return chapterKey + GetFixedCount(); }
    constexpr int GetFirstSubKey() const { return chapterKey + firstPart; }
    constexpr int GetLastSubKey() const { return chapterKey + lastPart; }
};

inline constexpr std::array<StcChapterClass, 4> ChapterClasses{{
    {CID_DBEinzelquerschnitt, 1, 2206, SectionPartPicture, SectionPartValues},
    {CID_DBQuerbuendel, 2, 2211, BundlePartPicture, BundlePartUnitStressTable},
    {CID_DBLastfall, 3, 2219, LoadCasePartPicture, LoadCasePartShearStresses},
    {CID_DBLastkombi, 4, 2227, CombinationPartInput, CombinationPartShearStresses},
}};

class CDBImage;

class CDBAusgabe final : public CDBRecord<CDBAusgabe>
{
public:
    // String ids of the outline's fixed entries in front of the record chapters.
    static constexpr int KeyPageLayout = 2200;
    static constexpr int KeyFrame = 2201;
    static constexpr int KeyHeader = 2202;
    static constexpr int KeyFooter = 2203;
    static constexpr int KeyToc = 2204;
    static constexpr int KeyProject = 2205;

    CDBAusgabe() { Init(); }
    explicit CDBAusgabe(CDataBase* owner) : CDBRecord(owner) { Init(); }
    CDBAusgabe(const CDBAusgabe& other) : CDBRecord() { Init(); Copy(other); }

    // The deepest level of an outline: a record entry's sub-entries.
    static constexpr int MaxLevel = 2;

    // An outline whose groups or levels the program never writes (see IsWrittenStructure) fails
    // the reader; the children are counted anew from the levels, whatever counts were stored.
    bool Load(CBinaryReader& file, std::uint32_t version) override;
    void Save(CBinaryWriter& file) const override;
    bool EqualsContent(const CDBObject& other) const override;

    // Whether the entries stand as every outline of the program does: a chapter first, groups 0
    // to 4, levels 0 to MaxLevel, each at most one deeper than the entry before it, and the
    // record chapters at level 0.
    static bool IsWrittenStructure(const std::vector<CPrintDocPoint>& outline);

    // Replaces the outline by the default outline of the store's records.
    void BuildDefaultOutline(const CDataBase& store);

    // Outline indices; -1 for none.
    int FindObjectEntry(int databaseIndex) const;
    int FindChapterEntry(int stringId) const;
    // The record's name for a record entry, else the text of the entry's string id.
    std::string GetEntryText(int i, const CDataBase& store) const;

    // The lower-left corner at which a picture of the given size stands in the print area by
    // the picture's alignments, plus its offset.
    static CVkPunkt PlaceImage(const CDBImage& picture, double width, double height,
                               const CVkPunkt& areaLowerLeft, const CVkPunkt& areaUpperRight);
    // The whole subtree of entry i in outline order (empty when it has no children).
    void CollectChildren(int i, std::vector<int>& children) const;
    int FindParentEntry(int i) const;
    // Printed entries from the table of contents to the end, the table of contents included.
    int CountTocRows() const;

    // Keep the outline in step with records added to or deleted from the store: a record's
    // entry goes behind the last entry under its chapter, and the chapter's children are
    // counted anew.
    void OnObjectAdded(const CDBObject& record, int databaseIndex);
    void OnObjectDeleted(const CDBObject& record, int databaseIndex);

    std::vector<CPrintDocPoint> Outline;

private:
    friend class CDBRecord<CDBAusgabe>;
    void CopyData(const CDBAusgabe& other);
    void Init() { AddClass(CID_DBAusgabe); }
    // The index behind the last entry of entry i's subtree: the next entry at its own level or
    // above, or the end.
    std::size_t SubtreeEnd(std::size_t i) const;
    // The direct children of entry i: the entries of its subtree one level deeper.
    int CountDirectChildren(std::size_t i) const;
};
