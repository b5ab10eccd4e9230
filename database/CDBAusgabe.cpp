/*
 * Keeps the outline of the output protocol as one flat list in reading order, where Level alone
 * gives the nesting and ChildCount repeats it as a number. An entry with Group 0 takes its text
 * from the string table by Key, while any other Group marks a record whose database index is Key.
 * BuildDefaultOutline makes the list from the store, after which OnObjectAdded and OnObjectDeleted
 * keep it in step with single records. Both find their place by chapter key and recount the
 * chapter afterwards. Load accepts only lists that pass IsWrittenStructure.
 */
#include "CDBAusgabe.h"

#include "CDBImage.h"
#include "CDataBase.h"

#include "geometry/BinaryFile.h"
#include "geometry/StringTable.h"

#include <algorithm>

namespace {

// The chapter class of a record class; null for a class without a chapter.
const StcChapterClass* FindChapterClass(const CClassID& mask)
{
    // The first chapter sharing a bit wins, so a mask with several bits gets the earliest match in
    // ChapterClasses.
    for (const auto& chapter : ChapterClasses) {
        if (chapter.mask.Intersects(mask))
            return &chapter;
    }
    return nullptr;
}

CPrintDocPoint MakeEntry(int group, int level, int childCount, int key, std::uint32_t flags)
{
    CPrintDocPoint entry;
    entry.Group = group;
    entry.Level = level;
    entry.ChildCount = childCount;
    entry.Key = key;
    entry.Flags = flags;
    return entry;
}

// A record entry followed by its sub-entries, all printed or not alike.
void AppendRecordEntries(std::vector<CPrintDocPoint>& outline, std::size_t at,
                         const StcChapterClass& chapter, int databaseIndex, int printed)
{
    // The count comes from GetSubCount but the loop below runs from firstPart to lastPart. The two
    // must agree, because OnObjectDeleted erases ChildCount + 1 entries.
    CPrintDocPoint entry = MakeEntry(chapter.group, 1, chapter.GetSubCount(), databaseIndex, 0);
    entry.SetFlags(printed, 0, 0, 0, 0);
    std::vector<CPrintDocPoint> block{entry};
    for (int part = chapter.firstPart; part <= chapter.lastPart; ++part) {
        CPrintDocPoint sub = MakeEntry(0, 2, 0, chapter.chapterKey + part, 0);
        sub.SetFlags(printed, 0, 0, 0, 0);
        block.push_back(sub);
    }
    // One insert of the finished block moves the entries behind it once and leaves the indices
    // before it valid.
    outline.insert(outline.begin() + static_cast<std::ptrdiff_t>(at), block.begin(), block.end());
}

} // namespace

void CPrintDocPoint::SetFlags(int b0, int b1, int b2, int b3, int b4)
{
    // Each argument must be 0 or 1, since a larger one would spill into the next bit. SetFlags(1,
    // 0, 1, 0, 0) gives 1 + 4 = 5.
    Flags = static_cast<std::uint32_t>(b0 + 2 * b1 + 4 * b2 + 8 * b3 + 16 * b4);
}

bool CPrintDocPoint::Load(CBinaryReader& file, std::uint32_t /*version*/)
{
    // Read into a local first, so a file that ends inside the entry leaves this one as it was.
    CPrintDocPoint read;
    if (!file.Read(read.Group) || !file.Read(read.Level) || !file.Read(read.ChildCount) ||
        !file.Read(read.Key) || !file.Read(read.Flags))
        return false;
    *this = read;
    return true;
}

void CPrintDocPoint::Save(CBinaryWriter& file) const
{
    // The order of the five fields is the file format and must match Load.
    file.Write(Group);
    file.Write(Level);
    file.Write(ChildCount);
    file.Write(Key);
    file.Write(Flags);
}

void CDBAusgabe::CopyData(const CDBAusgabe& protocol)
{
    Outline = protocol.Outline;
}

bool CDBAusgabe::Load(CBinaryReader& file, std::uint32_t version)
{
    std::uint32_t count = 0;
    // An entry takes 20 bytes, five fields of four. The count is checked against that before it
    // sizes the vector.
    if (!CDBObject::Load(file, version) || !file.Read(count) || !file.CheckCount(count, 20))
        return false;
    std::vector<CPrintDocPoint> outline(count);
    for (auto& entry : outline) {
        if (!entry.Load(file, version))
            return false;
    }
    // The list is still local here, so a rejected structure leaves Outline unchanged.
    if (!IsWrittenStructure(outline))
        return file.Fail();
    Outline = std::move(outline);
    // The children follow from the levels; a stored count is not trusted. (Levels go no deeper
    // than MaxLevel, so this looks at each entry at most MaxLevel + 1 times.)
    for (std::size_t i = 0; i < Outline.size(); ++i)
        Outline[i].ChildCount = CountDirectChildren(i);
    return true;
}

bool CDBAusgabe::IsWrittenStructure(const std::vector<CPrintDocPoint>& outline)
{
    int previous = -1; // the first entry is a chapter
    for (const CPrintDocPoint& entry : outline) {
        // A level may rise by one at most but fall by any amount: 0, 1, 2, 0 passes, 0, 2 does
        // not. With previous at -1 the first entry must have level 0. An empty outline passes.
        if (entry.Group < 0 || entry.Group > static_cast<int>(ChapterClasses.size()) || entry.Level < 0 ||
            entry.Level > MaxLevel || entry.Level > previous + 1)
            return false;
        // The record chapters are chapters, so that a record added goes under its own chapter.
        const bool classChapter = entry.Group == 0 && std::any_of(ChapterClasses.begin(), ChapterClasses.end(),
                                                                   [&entry](const StcChapterClass& chapter) {
                                                                       return chapter.chapterKey == entry.Key;
                                                                   });
        if (classChapter && entry.Level != 0)
            return false;
        previous = entry.Level;
    }
    return true;
}

void CDBAusgabe::Save(CBinaryWriter& file) const
{
    CDBObject::Save(file);
    file.Write(static_cast<std::uint32_t>(Outline.size()));
    for (const auto& entry : Outline)
        entry.Save(file);
}

bool CDBAusgabe::EqualsContent(const CDBObject& other) const
{
    const auto* protocol = dynamic_cast<const CDBAusgabe*>(&other);
    return protocol && CDBObject::EqualsContent(other) && Outline == protocol->Outline;
}

void CDBAusgabe::BuildDefaultOutline(const CDataBase& store)
{
    std::array<std::vector<int>, ChapterClasses.size()> indices;
    // This only sizes the reservation, with one entry per record plus its sub-entries; a wrong
    // estimate would cost a reallocation, not entries.
    std::size_t size = 15;
    for (std::size_t c = 0; c < ChapterClasses.size(); ++c) {
        store.CollectIndices(indices[c], ChapterClasses[c].mask);
        size += indices[c].size() * static_cast<std::size_t>(ChapterClasses[c].GetSubCount() + 1);
    }

    std::vector<CPrintDocPoint> outline;
    outline.reserve(size);
    // The 3 counts the frame, header and footer entries pushed next and has to change along with
    // them.
    outline.push_back(MakeEntry(0, 0, 3, KeyPageLayout, 5));
    outline.push_back(MakeEntry(0, 1, 0, KeyFrame, 5));
    outline.push_back(MakeEntry(0, 1, 0, KeyHeader, 5));
    outline.push_back(MakeEntry(0, 1, 0, KeyFooter, 5));
    outline.push_back(MakeEntry(0, 0, 0, KeyToc, 5));
    outline.push_back(MakeEntry(0, 0, 0, KeyProject, 1));
    for (std::size_t c = 0; c < ChapterClasses.size(); ++c) {
        const auto& chapter = ChapterClasses[c];
        const int count = static_cast<int>(indices[c].size());
        // Only the chapter of single cross-sections starts without bit 2.
        outline.push_back(MakeEntry(0, 0, chapter.GetFixedCount() + count, chapter.chapterKey, c == 0 ? 1 : 5));
        // Fixed entries stand in front of the records and are included in the chapter's ChildCount
        // above.
        for (int f = 1; f <= chapter.GetFixedCount(); ++f)
            outline.push_back(MakeEntry(0, 1, 0, chapter.chapterKey + f, 1));
        for (const int index : indices[c])
            AppendRecordEntries(outline, outline.size(), chapter, index, 1);
    }
    Outline = std::move(outline);
}

int CDBAusgabe::FindObjectEntry(int databaseIndex) const
{
    for (std::size_t i = 0; i < Outline.size(); ++i) {
        // The Group test is needed because a string id in a text entry can equal a database index.
        if (Outline[i].Group != 0 && Outline[i].Key == databaseIndex)
            return static_cast<int>(i);
    }
    return -1;
}

int CDBAusgabe::FindChapterEntry(int stringId) const
{
    for (std::size_t i = 0; i < Outline.size(); ++i) {
        if (Outline[i].Group == 0 && Outline[i].Key == stringId)
            return static_cast<int>(i);
    }
    return -1;
}

std::string CDBAusgabe::GetEntryText(int i, const CDataBase& store) const
{
    if (i < 0 || i >= static_cast<int>(Outline.size()))
        return {};
    const auto& entry = Outline[static_cast<std::size_t>(i)];
    if (entry.Group == 0)
        return GetText(entry.Key);
    // The name is looked up at each call, so the outline holds no copy that a renaming could
    // outdate.
    const CDBObject* record = store.GetObjectAt(entry.Key);
    return record ? record->GetName() : std::string();
}

void CDBAusgabe::CollectChildren(int i, std::vector<int>& children) const
{
    children.clear();
    const int size = static_cast<int>(Outline.size());
    if (i < 0 || i >= size || Outline[static_cast<std::size_t>(i)].ChildCount <= 0 || i + 1 >= size)
        return;
    // Takes the whole run at or below the first child's level, so deeper entries are included. For
    // levels 0, 1, 2, 2, 1, 0 and i = 0 it gives 1 to 4.
    const int level = Outline[static_cast<std::size_t>(i + 1)].Level;
    for (int j = i + 1; j < size && Outline[static_cast<std::size_t>(j)].Level >= level; ++j)
        children.push_back(j);
}

int CDBAusgabe::FindParentEntry(int i) const
{
    if (i < 0 || i >= static_cast<int>(Outline.size()))
        return -1;
    const int level = Outline[static_cast<std::size_t>(i)].Level;
    // The nearest earlier entry with a smaller level is the parent; a chapter at level 0 finds
    // none and gives -1.
    for (int j = i - 1; j >= 0; --j) {
        if (Outline[static_cast<std::size_t>(j)].Level < level)
            return j;
    }
    return -1;
}

int CDBAusgabe::CountTocRows() const
{
    const int toc = FindChapterEntry(KeyToc);
    if (toc < 0)
        return 0;
    // Counting starts at the contents entry itself, so in the default outline the four page layout
    // entries before it are left out.
    return static_cast<int>(std::count_if(Outline.begin() + toc, Outline.end(),
                                          [](const CPrintDocPoint& entry) { return entry.IsPrinted() != 0; }));
}

std::size_t CDBAusgabe::SubtreeEnd(std::size_t i) const
{
    // Gives the index behind the last descendant, or i + 1 for an entry without any; i must be
    // valid. For levels 0, 1, 2, 2, 1, 0 it is 5 for the first entry and 4 for the second.
    std::size_t end = i + 1;
    while (end < Outline.size() && Outline[end].Level > Outline[i].Level)
        ++end;
    return end;
}

int CDBAusgabe::CountDirectChildren(std::size_t i) const
{
    const auto first = Outline.begin() + static_cast<std::ptrdiff_t>(i);
    return static_cast<int>(std::count_if(first + 1, Outline.begin() + static_cast<std::ptrdiff_t>(SubtreeEnd(i)),
                                          [&first](const CPrintDocPoint& entry) {
                                              // Widened before adding, since a Level at the top of
                                              // the int range would overflow in an outline not
                                              // checked by Load.
                                              return static_cast<long long>(first->Level) + 1 == entry.Level;
                                          }));
}

void CDBAusgabe::OnObjectAdded(const CDBObject& record, int databaseIndex)
{
    // A record whose class has no chapter, or whose chapter is not in this outline, is left out. A
    // new record takes over the chapter's print setting.
    const StcChapterClass* chapter = FindChapterClass(record.GetClassID());
    const int ch = chapter ? FindChapterEntry(chapter->chapterKey) : -1;
    if (ch < 0)
        return;
    const std::size_t head = static_cast<std::size_t>(ch);
    // Behind the chapter's last record entry and its sub-entries, found by the levels.
    AppendRecordEntries(Outline, SubtreeEnd(head), *chapter, databaseIndex, Outline[head].IsPrinted());
    // The insertion lay behind head, so the index still names the chapter.
    Outline[head].ChildCount = CountDirectChildren(head);
}

void CDBAusgabe::OnObjectDeleted(const CDBObject& record, int databaseIndex)
{
    const StcChapterClass* chapter = FindChapterClass(record.GetClassID());
    const int e = FindObjectEntry(databaseIndex);
    if (!chapter || FindChapterEntry(chapter->chapterKey) < 0 || e < 0)
        return;
    const std::size_t first = static_cast<std::size_t>(e);
    // A negative count is taken as 0, and the block is cut at the end of the list. With 4
    // sub-entries 5 entries go, but only 3 if no more are left.
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(Outline[first].ChildCount, 0)) + 1,
                                       Outline.size() - first);
    Outline.erase(Outline.begin() + e, Outline.begin() + e + static_cast<std::ptrdiff_t>(count));
    // An outline made in memory may list the entry in front of its chapter, which then moved.
    const int ch = FindChapterEntry(chapter->chapterKey);
    if (ch < 0)
        return;
    // This has to come before CollectChildren, which returns nothing for a ChildCount of 0 and
    // relies on the new number.
    Outline[static_cast<std::size_t>(ch)].ChildCount = CountDirectChildren(static_cast<std::size_t>(ch));

    std::vector<int> children;
    CollectChildren(ch, children);
    const bool anyPrinted = std::any_of(children.begin(), children.end(), [this](int j) {
        return Outline[static_cast<std::size_t>(j)].IsPrinted() != 0;
    });
    // A chapter with nothing printed below it is switched off as well, also when it has just
    // become empty. A printed fixed entry keeps it on.
    if (!anyPrinted)
        Outline[static_cast<std::size_t>(ch)].SetPrint(0);
}

namespace {

// Start of a length in an interval by alignment: 0 at its start, 1 centred, 2 at its end;
// any other alignment gives 0.
double AlignedStart(int alignment, double low, double high, double length)
{
    switch (alignment) {
    case 0:
        return low;
    case 1:
        // In the interval 20 to 200 a length of 60 starts at 20 + (180 - 60) / 2 = 80; a length
        // above 180 would start before 20.
        return low + (high - low - length) / 2.0;
    case 2:
        return high - length;
    default:
        return 0.0;
    }
}

} // namespace

// Gives the picture's lower left corner: each axis is aligned within the area on its own, then
// shifted by the picture's offset. An alignment outside 0 to 2 leaves the offset alone as the
// position on that axis, and z is the offset's throughout.
CVkPunkt CDBAusgabe::PlaceImage(const CDBImage& picture, double width, double height,
                                const CVkPunkt& areaLowerLeft, const CVkPunkt& areaUpperRight)
{
    return CVkPunkt(AlignedStart(picture.hAlign, areaLowerLeft.x, areaUpperRight.x, width) + picture.offset.x,
                    AlignedStart(picture.vAlign, areaLowerLeft.y, areaUpperRight.y, height) + picture.offset.y,
                    picture.offset.z);
}
