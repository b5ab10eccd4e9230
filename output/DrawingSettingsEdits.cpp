/*
 * Edits a block of drawing settings through number fields known by their ids. Fields binds each id
 * to one value of a given block, and Show and Read both walk that table, so an entry added there
 * is shown and read alike. MakeLayout places the edits by the same ids. FirstEdit to LastEdit has
 * to cover every id in the table, because Show and Read use GetEdit's result without a null test.
 */
#include "DrawingSettingsEdits.h"

#include "DialogControls.h"
#include "QtTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The gap between the size factors and the wall divisions of a representation.
constexpr int kColumnGap = 24;

// One field of the block: a real or a whole number.
struct StcField
{
    // Exactly one of the two pointers is set and tells the kind of number. They point into the
    // block passed to Fields, which has to outlive the table.
    int id;
    double* real;
    std::int32_t* whole;
};

// The edits' ids bound to the block's fields in block order.
std::vector<StcField> Fields(StcDrawingSettings& s)
{
    // 1075 holds the fourth size factor although it follows the wall divisions, so ids and array
    // indexes do not run in step.
    return {
        {1060, &s.BaseTextHeight[0], nullptr}, {1061, &s.BaseTextHeight[1], nullptr},
        {1062, &s.BaseTextHeight[2], nullptr}, {1063, &s.TextFactor[0], nullptr},
        {1064, &s.TextFactor[1], nullptr},     {1065, &s.TextFactor[2], nullptr},
        {1066, &s.TextFactor[3], nullptr},     {1067, &s.TextFactor[4], nullptr},
        {1068, &s.TextFactor[5], nullptr},     {1069, &s.TextFactor[6], nullptr},
        {1070, &s.SizeFactor[0], nullptr},     {1071, &s.SizeFactor[1], nullptr},
        {1072, &s.SizeFactor[2], nullptr},     {1073, nullptr, &s.WallDivision[0]},
        {1074, nullptr, &s.WallDivision[1]},   {1075, &s.SizeFactor[3], nullptr},
    };
}

} // namespace

CDrawingSettingsEdits::CDrawingSettingsEdits(QWidget& owner)
{
    for (int id = FirstEdit; id <= LastEdit; ++id)
        m_edits[id] = MakeNumberEdit(owner, id);
}

QLineEdit* CDrawingSettingsEdits::GetEdit(int id) const
{
    const auto found = m_edits.find(id);
    return found != m_edits.end() ? found->second : nullptr;
}

std::vector<QLineEdit*> CDrawingSettingsEdits::GetEdits() const
{
    std::vector<QLineEdit*> edits;
    for (const auto& [id, edit] : m_edits)
        edits.push_back(edit);
    return edits;
}

QLayout* CDrawingSettingsEdits::MakeLayout() const
{
    auto* baseHeights = new QGridLayout;
    AddFieldRows(baseHeights, 0,
                 {{GetQText(2410), GetEdit(1060)},
                  {GetQText(2411), GetEdit(1061)},
                  {GetQText(2412), GetEdit(1062)}},
                 0);
    // The empty row below the three fields takes the spare height, keeping them at the top beside
    // the taller group of seven.
    baseHeights->setRowStretch(3, 1);

    auto* textFactors = new QGridLayout;
    AddFieldRows(textFactors, 0,
                 {{GetQText(2413), GetEdit(1063)},
                  {GetQText(2414), GetEdit(1064)},
                  {GetQText(2415), GetEdit(1065)},
                  {GetQText(2416), GetEdit(1066)},
                  {GetQText(2417), GetEdit(1067)},
                  {GetQText(2418), GetEdit(1068)},
                  {GetQText(2419), GetEdit(1069)}},
                 0);

    // Columns 0 and 1 hold the size factors, 3 and 4 the wall divisions, and 2 the gap. Both
    // headings fill row 0, so the fields start in row 1 and 1070 stands level with 1073.
    auto* views = new QGridLayout;
    views->addWidget(new QLabel(GetQText(2420)), 0, 0, 1, 2);
    AddFieldRows(views, 0,
                 {{GetQText(2421), GetEdit(1070)},
                  {GetQText(2422), GetEdit(1071)},
                  {GetQText(2423), GetEdit(1072)},
                  {GetQText(2424), GetEdit(1075)}},
                 1);
    views->addWidget(new QLabel(GetQText(2425)), 0, 3, 1, 2);
    AddFieldRows(views, 3,
                 {{GetQText(2421), GetEdit(1073)}, {GetQText(2422), GetEdit(1074)}},
                 1);
    views->setColumnMinimumWidth(2, kColumnGap);

    auto* groups = new QHBoxLayout;
    groups->addWidget(MakeFieldGroup(GetQText(2426), baseHeights));
    groups->addWidget(MakeFieldGroup(GetQText(2427), textFactors));
    auto* layout = new QVBoxLayout;
    layout->addLayout(groups);
    layout->addWidget(MakeFieldGroup(GetQText(2428), views));
    return layout;
}

void CDrawingSettingsEdits::Show(const StcDrawingSettings& settings) const
{
    // Fields needs a block it can point into for writing, so the constant settings are copied
    // first.
    StcDrawingSettings shown = settings;
    for (const StcField& field : Fields(shown)) {
        if (field.real)
            ShowRealField(*GetEdit(field.id), *field.real);
        else
            ShowWholeField(*GetEdit(field.id), *field.whole);
    }
}

bool CDrawingSettingsEdits::Read(StcDrawingSettings& settings) const
{
    // Values go straight into the caller's block, one by one. If 1062 is refused, 1060 and 1061
    // are already stored, so a caller that needs the old values after a failure passes a copy.
    for (const StcField& field : Fields(settings)) {
        QLineEdit& edit = *GetEdit(field.id);
        // Only the chosen branch is evaluated, so the null pointer of the other kind is not
        // dereferenced.
        const bool read = field.real ? ReadRealField(edit, DrawingSettingMin, DrawingSettingMax, *field.real)
                                     : ReadWholeField(edit, WallDivisionMin, WallDivisionMax, *field.whole);
        if (!read)
            return false;
    }
    return true;
}
