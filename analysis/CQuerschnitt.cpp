/*
 * Keeps the input rows of a cross-section consistent and leads from them to the calculated wall
 * elements. The rows refer to one another by index: an axis holds its two wall points, an opening
 * its axis. The editing methods therefore renumber the referring rows after they insert or erase
 * one. Results live apart from the input in parts and values, and the valid flag tells whether
 * they belong to it; saving and loading carry the input and that flag, not the results.
 */
#include "CQuerschnitt.h"

#include "AnalysisOwner.h"
#include "CTeilquerschnitt.h"

#include "geometry/CVkGerade.h"
#include "geometry/Messages.h"
#include "geometry/StringTable.h"

#include <cmath>
#include <new>

CQuerschnitt::CQuerschnitt() { Init(nullptr); }

// The new object has the input but no results, so it must be calculated before stresses or wall
// elements can be asked for.
CQuerschnitt::CQuerschnitt(const CQuerschnitt& other) { Copy(other); }

CQuerschnitt::~CQuerschnitt() { ClearResults(); }

void CQuerschnitt::Init(const CAnalysisOwner* owner_)
{
    owner = owner_;
    points.clear();
    axes.clear();
    openings.clear();
    ClearResults();
    valid = 0;
}

// Leaves the valid flag to the caller, and the unit-stress extremes to the next calculation, which
// resets them.
void CQuerschnitt::ClearResults()
{
    // The test protects the spares: a second call in a row finds parts empty, and swapping then
    // would throw away the storage kept by the first.
    if (!parts.empty()) {
        m_spareParts.swap(parts);
        parts.clear();
    }
    values.Reset();
    m_stressTable.Clear();
}

void CQuerschnitt::Copy(const CQuerschnitt& other)
{
    // Assigning an object to itself must not reach the last line, which would mark its good
    // results as stale.
    if (this == &other)
        return;
    owner = other.owner;
    points = other.points;
    axes = other.axes;
    openings = other.openings;
    valid = 0;
}

bool CQuerschnitt::operator==(const CQuerschnitt& other) const
{
    // The order of the rows counts: the same points in another order compare as different.
    return points == other.points && axes == other.axes && openings == other.openings;
}

bool CQuerschnitt::IsPointIndexValid(int index) const
{
    return index >= 0 && index < static_cast<int>(points.size());
}

bool CQuerschnitt::IsAxisIndexValid(int index) const
{
    return index >= 0 && index < static_cast<int>(axes.size());
}

CVkPunkt CQuerschnitt::GetPoint(int index) const
{
    const CWandpunkt& p = points[index];
    return CVkPunkt(0.0, p.y, p.z);
}

CVkPunkt CQuerschnitt::GetAxisEndPoint(int axis, int end) const
{
    const CWandachse& a = axes[axis];
    return GetPoint(end == 0 ? a.start : a.end);
}

const CWandelement* CQuerschnitt::GetWallElement(int axis) const
{
    const int part = GetPartOfAxis(axis);
    // Needed although valid was tested: Load restores the flag without building parts, so a
    // freshly loaded cross-section can be valid and have none.
    if (part < 0 || part >= static_cast<int>(parts.size()))
        return nullptr;
    const std::vector<CWandelement>& elements = parts[part]->elements;
    const int element = axes[axis].element;
    if (element < 0 || element >= static_cast<int>(elements.size()))
        return nullptr;
    return &elements[element];
}

int CQuerschnitt::GetPartOfAxis(int axis) const
{
    if (valid == 0 || !IsAxisIndexValid(axis) || !IsPointIndexValid(axes[axis].start))
        return -1;
    // The start point is enough, because the walk over the walls gives both ends of an axis the
    // same partial cross-section.
    return points[axes[axis].start].part;
}

int CQuerschnitt::GetAxisOfElement(int p, int e) const
{
    if (p < 0 || p >= static_cast<int>(parts.size()))
        return -1;
    const std::vector<CWandelement>& elements = parts[p]->elements;
    if (e < 0 || e >= static_cast<int>(elements.size()))
        return -1;
    return elements[e].axis;
}

void CQuerschnitt::Save(CBinaryWriter& writer) const
{
    writer.Write(static_cast<std::uint32_t>(points.size()));
    for (const CWandpunkt& p : points)
        p.Save(writer);
    writer.Write(static_cast<std::uint32_t>(axes.size()));
    for (const CWandachse& a : axes)
        a.Save(writer);
    writer.Write(static_cast<std::uint32_t>(openings.size()));
    for (const CWandoeffnung& o : openings)
        o.Save(writer);
    writer.Write(valid);
}

namespace {

// Reads a count and its rows; the count is checked against the bytes left first.
template <class Row>
bool LoadRows(CBinaryReader& reader, int version, std::size_t recordSize, std::vector<Row>& rows)
{
    std::uint32_t count = 0;
    // Checked before the rows are allocated, so that a damaged count cannot ask for a huge array.
    if (!reader.Read(count) || !reader.CheckCount(count, recordSize))
        return false;
    rows.assign(count, Row());
    for (Row& row : rows) {
        if (!row.Load(reader, version))
            return false;
    }
    return true;
}

} // namespace

bool CQuerschnitt::Load(CBinaryReader& reader, int version)
{
    // Read into fresh arrays so that a damaged block leaves the cross-section as it was.
    std::vector<CWandpunkt> newPoints;
    std::vector<CWandachse> newAxes;
    std::vector<CWandoeffnung> newOpenings;
    std::uint32_t newValid = 0;
    // The order must match Save: points, axes, openings, flag. The first failure stops the
    // reading.
    if (!LoadRows(reader, version, 20, newPoints) || !LoadRows(reader, version, 16, newAxes)
        || !LoadRows(reader, version, 44, newOpenings) || !reader.Read(newValid))
        return false;
    points = std::move(newPoints);
    axes = std::move(newAxes);
    openings = std::move(newOpenings);
    valid = newValid;
    return true;
}

std::string CQuerschnitt::OwnerName() const { return owner != nullptr ? owner->GetName() : std::string(); }

bool CQuerschnitt::AddPoint(const CWandpunkt& point)
{
    try {
        // Appending shifts no existing point, so the axes need no renumbering.
        points.push_back(point);
    } catch (const std::bad_alloc&) {
        Messages().ShowStop(FormatText(2007, OwnerName()));
        return false;
    }
    return true;
}

// Example: deleting axis 2 with openings on axes 1, 2 and 4 leaves openings on axes 1 and 3. The
// wall points stay, even if no axis uses them any more.
bool CQuerschnitt::DeleteAxis(int k)
{
    if (!IsAxisIndexValid(k))
        return false;
    axes.erase(axes.begin() + k);
    // Runs backwards, so that erasing a row does not make the loop skip the one that moves into
    // its place.
    for (int o = static_cast<int>(openings.size()) - 1; o >= 0; --o) {
        if (openings[o].axis == k)
            openings.erase(openings.begin() + o);
    }
    // The openings of later axes follow their axis down by one.
    for (CWandoeffnung& o : openings) {
        if (o.axis > k)
            --o.axis;
    }
    return true;
}

bool CQuerschnitt::DuplicateAxis(int k)
{
    if (!IsAxisIndexValid(k))
        return false;
    try {
        const CWandachse copy = axes[k];
        axes.insert(axes.begin() + k, copy);
    } catch (const std::bad_alloc&) {
        Messages().ShowStop(FormatText(2007, OwnerName()));
        return false;
    }
    // Reached only after the insertion has succeeded, so running out of memory leaves the openings
    // unchanged. With k = 2, openings on axes 2 and 3 move to 3 and 4, and the new axis 2 has
    // none.
    for (CWandoeffnung& o : openings) {
        if (o.axis >= k)
            ++o.axis;
    }
    return true;
}

// An axis from point 1 to point 5, duplicated and split at point 7, becomes 1 to 7 and 7 to 5. The
// index p is not checked, and the opening rows are not touched.
void CQuerschnitt::SplitAxisAt(int k, int p)
{
    if (!IsAxisIndexValid(k) || !IsAxisIndexValid(k + 1))
        return;
    axes[k].end = p;
    axes[k + 1].start = p;
}

// Example with i = 2 and j = 5: the target is 4, so indices 2 and 5 both become 4, 3 becomes 2,
// and 1 stays. An axis that joined i and j remains in the list with equal start and end.
bool CQuerschnitt::MergePoints(int i, int j)
{
    if (!IsPointIndexValid(i) || !IsPointIndexValid(j) || i == j)
        return false;
    points.erase(points.begin() + i);
    // Point j moves down by one when it followed point i.
    const int target = j > i ? j - 1 : j;
    auto renumber = [i, target](int& index) {
        if (index == i)
            index = target;
        else if (index > i)
            --index;
    };
    for (CWandachse& a : axes) {
        renumber(a.start);
        renumber(a.end);
    }
    return true;
}
