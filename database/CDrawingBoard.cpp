/*
 * Keeps one visible area and one rotation per view type and shares them within groups: resetting
 * or storing a view writes to every type of its group, then passes the rotation of the group's
 * first type to the receiver, if one is set for it. SetViewType hands the stored rotation to the
 * drawing and must come before ZoomToView, which looks up the area by the current type; StoreView
 * takes both back from the drawing. Loading has two stages, reading into a separate block and
 * applying it only when complete.
 */
#include "CDrawingBoard.h"

#include "geometry/BinaryFile.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;
constexpr std::uint32_t FileViewCount = CDrawingBoard::ViewCount;
constexpr std::size_t ViewRecordSize = 176; // line 48 + matrix 128

// What each view type shows: view mode, base text height (0 single cross-sections,
// 1 cross-section bundles, 2 bar bundles; -1 none) and group (0 to 8 for A to I; -1 none).
struct StcViewTypeInfo
{
    int mode;
    int textHeight;
    int group;
};

// The index is the view type. The types of a group need not be adjacent: 13, 14 and 16 form group
// 4 while 15 lies between them in group 5, so the group loops scan the whole table.
constexpr StcViewTypeInfo ViewTypes[CDrawingBoard::ViewCount] = {
    {0, -1, -1}, {0, -1, -1}, {2, 2, 0},  {0, -1, -1}, {0, -1, -1}, {0, -1, -1},
    {1, 0, 1},   {1, 0, 1},   {1, 0, 1},  {1, 0, 1},   {1, 1, 2},   {1, 1, 2},
    {2, 1, 3},   {2, 2, 4},   {2, 2, 4},  {2, 1, 5},   {2, 2, 4},   {2, 1, 6},
    {0, -1, -1}, {1, 2, 7},   {2, 1, 5},  {1, 2, 8},   {2, 1, 6},
};

// The page composer's drawing kind of each group when a view is stored, and when it is reset
// (group H reaches its kind only then); -1 for none.
constexpr int StoredKind[9] = {2, 0, 1, 3, 4, 5, 6, -1, -1};
constexpr int ResetKind[9] = {2, 0, 1, 3, 4, 5, 6, 7, -1};

// The first view type of each group, and the order in which a new board resets them.
constexpr int GroupFirstView[9] = {2, 6, 10, 12, 13, 15, 17, 19, 21};
constexpr int ResetOrder[9] = {2, 6, 10, 12, 13, 15, 19, 17, 21};

struct StcTurn
{
    double rx, ry, rz; // degrees
};

// The default rotation of a group: the identity turned by these steps in order.
CVkMatrix DefaultRotation(int group)
{
    static const StcTurn spatialBar[] = {{90, 0, 90}, {0, 90, 0}, {0, -20, 0}, {20, 0, 0}};
    static const StcTurn plan[] = {{90, 0, 90}};
    static const StcTurn spatialSection[] = {{90, 0, 0}, {0, 0, 90}, {0, 60, 0}, {30, 0, 0}};
    static const StcTurn forces[] = {{180, 0, 0}};
    // Stays empty for a group outside 0 to 8, so the loop below turns nothing; ReadViews relies on
    // this for types of group -1.
    std::span<const StcTurn> turns;
    switch (group) {
    case 0: case 4: turns = spatialBar; break;
    case 1: case 2: turns = plan; break;
    case 3: case 5: case 6: turns = spatialSection; break;
    case 7: case 8: turns = forces; break;
    default: break;
    }
    CVkMatrix rotation;
    for (const StcTurn& t : turns)
        rotation.Rotate(t.rx * DegreesToRadians, t.ry * DegreesToRadians, t.rz * DegreesToRadians);
    return rotation;
}

} // namespace

void CViewScaling::Reset()
{
    area = VkNullLine;
    rotation.SetIdentity();
}

void CViewScaling::Set(const CVkGerade& line, const CVkMatrix& matrix)
{
    area = line;
    rotation = matrix;
}

void CViewScaling::Save(CBinaryWriter& file) const
{
    area.WriteToFile(file);
    rotation.WriteToFile(file);
}

bool CViewScaling::Load(CBinaryReader& file, std::uint32_t /*version*/)
{
    // Both parts go into locals first, so a record that breaks off in the matrix does not leave a
    // new area beside the old rotation.
    CVkGerade line;
    CVkMatrix matrix;
    if (!line.ReadFromFile(file) || !matrix.ReadFromFile(file))
        return false;
    Set(line, matrix);
    return true;
}

CDrawingBoard::CDrawingBoard()
{
    ResetAllViews();
}

int CDrawingBoard::GetGroup(int viewType)
{
    return viewType >= 0 && viewType < ViewCount ? ViewTypes[viewType].group : -1;
}

CVkMatrix CDrawingBoard::GetDefaultKindRotation(int kind)
{
    // The position in ResetKind is the group: kind 2 is found at position 0, kind 0 at position 1.
    const int* group = std::find(std::begin(ResetKind), std::end(ResetKind), kind);
    // A negative kind needs its own test because the table holds -1 for group 8, which the search
    // would take for a match.
    if (kind < 0 || group == std::end(ResetKind))
        return CVkMatrix();
    return DefaultRotation(static_cast<int>(group - std::begin(ResetKind)));
}

void CDrawingBoard::ResetAllViews()
{
    for (const int viewType : ResetOrder)
        ResetView(viewType);
}

void CDrawingBoard::ResetView(int viewType)
{
    const int group = GetGroup(viewType);
    if (group < 0)
        return;
    const CVkMatrix rotation = DefaultRotation(group);
    int first = -1;
    for (int t = 0; t < ViewCount; ++t) {
        if (ViewTypes[t].group != group)
            continue;
        // Replaces only the rotation; the stored area stays, so the next ZoomToView still uses it.
        m_views[static_cast<std::size_t>(t)].rotation = rotation;
        if (first < 0)
            first = t;
    }
    if (m_receiver && ResetKind[group] >= 0)
        m_receiver->StoreDrawingView(ResetKind[group], m_views[static_cast<std::size_t>(first)].rotation);
}

void CDrawingBoard::StoreView()
{
    const int group = GetGroup(m_viewType);
    if (m_viewType < 0)
        return;
    // Copied before the loop, because the loop overwrites the very record this area may come from.
    const CVkGerade area =
        m_drawing.IsTargetLaidOut() ? m_drawing.GetViewDiagonal() : m_views[static_cast<std::size_t>(m_viewType)].area;
    const CVkMatrix rotation = m_drawing.GetInputMatrix();
    // A type outside the groups keeps its view to itself and reports nothing to the receiver.
    if (group < 0) {
        m_views[static_cast<std::size_t>(m_viewType)].Set(area, rotation);
        return;
    }
    int first = -1;
    for (int t = 0; t < ViewCount; ++t) {
        if (ViewTypes[t].group != group)
            continue;
        m_views[static_cast<std::size_t>(t)].Set(area, rotation);
        if (first < 0)
            first = t;
    }
    // For type 20 the loop fills views 15 and 20, and the rotation of view 15 is passed on as kind
    // 5.
    if (m_receiver && StoredKind[group] >= 0)
        m_receiver->StoreDrawingView(StoredKind[group], m_views[static_cast<std::size_t>(first)].rotation);
}

void CDrawingBoard::SetViewType(int viewType)
{
    // Any number outside 0 to 22 becomes -1, the one value the other methods test for no picture;
    // the readout is cleared in that case too.
    m_viewType = viewType >= 0 && viewType < ViewCount ? viewType : -1;
    if (m_window != nullptr)
        m_window->ClearReadout();
    if (m_viewType < 0)
        return;
    // Called for its side effect of selecting the text height, which depends on the m_viewType
    // just set.
    GetViewMode();
    m_drawing.SetInputMatrix(&m_views[static_cast<std::size_t>(m_viewType)].rotation);
}

int CDrawingBoard::GetViewMode()
{
    if (m_viewType < 0)
        return ViewModeNone;
    const StcViewTypeInfo& info = ViewTypes[m_viewType];
    // A height of -1 leaves the drawing's current base height as it was.
    if (info.textHeight >= 0)
        m_drawing.SetCurrentBaseTextHeight(m_drawing.Settings().BaseTextHeight[static_cast<std::size_t>(info.textHeight)]);
    return info.mode;
}

void CDrawingBoard::SetAxes(int axes, int plane)
{
    m_axes = axes;
    m_plane = plane;
}

void CDrawingBoard::ZoomToView()
{
    // A record without a picture leaves no view to show once the area is laid out.
    m_viewPending = false;
    if (m_viewType < 0)
        return;
    // The full fit comes first and stays in effect when no area is stored.
    m_drawing.ZoomAll();
    const CVkGerade& area = m_views[static_cast<std::size_t>(m_viewType)].area;
    if (!area.IsDegenerate())
        m_drawing.ZoomToLine(area);
    m_viewPending = !m_drawing.IsTargetLaidOut();
}

void CDrawingBoard::RotateView(int command)
{
    if (GetViewMode() != ViewModeSpatial)
        return;
    if (command == RotateStandard) {
        ResetView(m_viewType);
        return;
    }
    // With a step of 5 degrees s is about 0.0873, so command 0 turns by that angle about y and
    // command 4 by its negative about x.
    const double s = rotationStep * DegreesToRadians;
    // The x commands turn the other way round than those about y and z.
    static const StcTurn turns[6] = {{0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}};
    if (command < 0 || command > 5)
        return;
    // The turn starts from the drawing's present matrix, so repeated commands add up. The stored
    // views are not written here; that is left to StoreView.
    CVkMatrix rotation = m_drawing.GetInputMatrix();
    const StcTurn& t = turns[command];
    rotation.Rotate(t.rx * s, t.ry * s, t.rz * s);
    m_drawing.SetInputMatrix(&rotation);
}

void CDrawingBoard::SaveViews(CBinaryWriter& file) const
{
    // The order and widths of these fields are the layout that ReadViews follows; a field added or
    // moved here needs the same change there.
    file.Write(FileViewCount);
    for (const CViewScaling& view : m_views)
        view.Save(file);
    file.Write(static_cast<std::int32_t>(gridFlag));
    file.Write(gridSize);
    m_drawing.SaveSettings(file);
    file.Write(rotationStep);
}

bool CDrawingBoard::ReadViews(CBinaryReader& file, std::uint32_t version, StcDrawingBoardBlock& block)
{
    // Views the file does not hold stay as a new board has them.
    for (int t = 0; t < CDrawingBoard::ViewCount; ++t) {
        block.views[static_cast<std::size_t>(t)].Reset();
        block.views[static_cast<std::size_t>(t)].rotation = DefaultRotation(ViewTypes[t].group);
    }
    std::uint32_t count = 0;
    if (!file.Read(count) || !file.CheckCount(count, ViewRecordSize))
        return false;
    for (std::uint32_t k = 0; k < count; ++k) {
        CViewScaling view;
        if (!view.Load(file, version))
            return false;
        // Surplus records must still be read to reach the grid fields: with a count of 25, records
        // 23 and 24 are loaded and dropped.
        if (k < FileViewCount)
            block.views[k] = view;
    }
    CGeoDrawing settings;
    if (!file.Read(block.gridFlag) || !file.Read(block.gridSize) || !settings.LoadSettings(file, version) ||
        !file.Read(block.rotationStep))
        return false;
    block.settings = settings.Settings();
    // The same bounds as the settings dialog.
    block.gridSize = std::clamp(block.gridSize, DrawingSettingMin, DrawingSettingMax);
    block.rotationStep = std::clamp(block.rotationStep, DrawingSettingMin, DrawingSettingMax);
    return true;
}

void CDrawingBoard::ApplyViews(const StcDrawingBoardBlock& block)
{
    std::copy(block.views.begin(), block.views.end(), m_views.begin());
    gridFlag = block.gridFlag;
    gridSize = block.gridSize;
    m_drawing.Settings() = block.settings;
    rotationStep = block.rotationStep;
    if (!m_receiver)
        return;
    // Reports groups 0 to 6; groups 7 and 8 have no stored kind. A file may hold different
    // rotations within a group, and the first type then speaks for it.
    for (int group = 0; group < 9; ++group) {
        if (StoredKind[group] >= 0)
            m_receiver->StoreDrawingView(StoredKind[group], m_views[static_cast<std::size_t>(GroupFirstView[group])].rotation);
    }
}

bool CDrawingBoard::LoadViews(CBinaryReader& file, std::uint32_t version)
{
    StcDrawingBoardBlock block;
    if (!ReadViews(file, version, block))
        return false;
    ApplyViews(block);
    return true;
}
