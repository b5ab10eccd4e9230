#include "CMenue01.h"

#include "database/CDrawingBoard.h"
#include "output/DialogControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Rows of label and edit under a group's title.
void AddRows(QGridLayout* grid, int column, const std::vector<std::pair<QString, QLineEdit*>>& rows, int firstRow)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows[i].first);
        label->setBuddy(rows[i].second);
        grid->addWidget(label, firstRow + static_cast<int>(i), column);
        grid->addWidget(rows[i].second, firstRow + static_cast<int>(i), column + 1);
    }
}

QGroupBox* MakeGroup(const QString& title, QGridLayout* grid)
{
    auto* group = new QGroupBox(title);
    group->setLayout(grid);
    return group;
}

} // namespace

CMenue01::CMenue01(CDrawingBoard& board, QWidget* parent)
    : QDialog(parent),
      m_board(board),
      m_settings(board.GetDrawing().Settings()),
      m_rotationStep(board.rotationStep),
      m_gridSize(board.gridSize)
{
    setObjectName(QStringLiteral("CMenue01"));
    setWindowTitle(QStringLiteral("Grafikeinstellungen"));

    for (int id = FirstEdit; id <= LastEdit; ++id)
        AddEdit(id);

    auto* baseHeights = new QGridLayout;
    AddRows(baseHeights, 0,
            {{QStringLiteral("Einzelquerschnitte:"), GetEdit(1060)},
             {QStringLiteral("Querschnittsbündel:"), GetEdit(1061)},
             {QStringLiteral("Stabbündel:"), GetEdit(1062)}},
            0);
    baseHeights->setRowStretch(3, 1);

    auto* textFactors = new QGridLayout;
    AddRows(textFactors, 0,
            {{QStringLiteral("Wandpunkte:"), GetEdit(1063)},
             {QStringLiteral("Wandachsen:"), GetEdit(1064)},
             {QStringLiteral("Wandachsenpfeile:"), GetEdit(1065)},
             {QStringLiteral("Stabachsen:"), GetEdit(1066)},
             {QStringLiteral("Stabachsenpfeile:"), GetEdit(1067)},
             {QStringLiteral("Hauptachsen:"), GetEdit(1068)},
             {QStringLiteral("Hauptachsenpfeile:"), GetEdit(1069)}},
            0);

    auto* views = new QGridLayout;
    views->addWidget(new QLabel(QStringLiteral("Größenfaktor:")), 0, 0, 1, 2);
    AddRows(views, 0,
            {{QStringLiteral("Einheitspannungen:"), GetEdit(1070)},
             {QStringLiteral("Spannungen:"), GetEdit(1071)},
             {QStringLiteral("Schnittkräfte:"), GetEdit(1072)},
             {QStringLiteral("Einwirkungen:"), GetEdit(1075)}},
            1);
    views->addWidget(new QLabel(QStringLiteral("Wandteilung:")), 0, 3, 1, 2);
    AddRows(views, 3,
            {{QStringLiteral("Einheitspannungen:"), GetEdit(1073)}, {QStringLiteral("Spannungen:"), GetEdit(1074)}}, 1);
    views->setColumnMinimumWidth(2, 24);

    auto* single = new QGridLayout;
    AddRows(single, 0,
            {{QStringLiteral("Änderungswinkel [°] für Rotationen"), GetEdit(1076)},
             {QStringLiteral("Rastergröße [m]"), GetEdit(1077)}},
            0);
    single->setColumnStretch(0, 1);

    const StcDialogButtons buttons = MakeOkCancelButtons(*this, [this] { OnOK(); });

    auto* groups = new QHBoxLayout;
    groups->addWidget(MakeGroup(QStringLiteral("Basistexthöhen [m]"), baseHeights));
    groups->addWidget(MakeGroup(QStringLiteral("Textfaktoren für Beschriftung/Symbole"), textFactors));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(MakeGroup(QStringLiteral("Darstellungen"), views));
    layout->addLayout(single);
    layout->addLayout(buttons.row);

    // The layouts reparent the edits; the tab order is that of the control ids all the same.
    std::vector<QWidget*> tabOrder;
    for (const auto& [id, edit] : m_edits)
        tabOrder.push_back(edit);
    tabOrder.push_back(buttons.ok);
    tabOrder.push_back(buttons.cancel);
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    DoDataExchange(false);
    // The dialog opens on the first edit, its value selected for typing over.
    GetEdit(FirstEdit)->setFocus();
    GetEdit(FirstEdit)->selectAll();
}

bool CMenue01::Run(CDrawingBoard& board, QWidget* parent)
{
    CMenue01 dialog(board, parent);
    return dialog.exec() == QDialog::Accepted;
}

QLineEdit* CMenue01::AddEdit(int id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Edit%1").arg(id));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    m_edits[id] = edit;
    return edit;
}

QLineEdit* CMenue01::GetEdit(int id) const
{
    const auto found = m_edits.find(id);
    return found != m_edits.end() ? found->second : nullptr;
}

std::vector<CMenue01::StcField> CMenue01::Fields()
{
    StcDrawingSettings& s = m_settings;
    return {
        {1060, &s.BaseTextHeight[0], nullptr}, {1061, &s.BaseTextHeight[1], nullptr},
        {1062, &s.BaseTextHeight[2], nullptr}, {1063, &s.TextFactor[0], nullptr},
        {1064, &s.TextFactor[1], nullptr},     {1065, &s.TextFactor[2], nullptr},
        {1066, &s.TextFactor[3], nullptr},     {1067, &s.TextFactor[4], nullptr},
        {1068, &s.TextFactor[5], nullptr},     {1069, &s.TextFactor[6], nullptr},
        {1070, &s.SizeFactor[0], nullptr},     {1071, &s.SizeFactor[1], nullptr},
        {1072, &s.SizeFactor[2], nullptr},     {1073, nullptr, &s.WallDivision[0]},
        {1074, nullptr, &s.WallDivision[1]},   {1075, &s.SizeFactor[3], nullptr},
        {1076, &m_rotationStep, nullptr},      {1077, &m_gridSize, nullptr},
    };
}

bool CMenue01::DoDataExchange(bool saveAndValidate)
{
    for (const StcField& field : Fields()) {
        QLineEdit& edit = *GetEdit(field.id);
        if (!saveAndValidate) {
            if (field.real)
                ShowRealField(edit, *field.real);
            else
                ShowWholeField(edit, *field.whole);
            continue;
        }
        const bool read = field.real ? ReadRealField(edit, DrawingSettingMin, DrawingSettingMax, *field.real)
                                     : ReadWholeField(edit, WallDivisionMin, WallDivisionMax, *field.whole);
        if (!read)
            return false;
    }
    return true;
}

void CMenue01::OnOK()
{
    if (!DoDataExchange(true))
        return;
    m_board.GetDrawing().Settings() = m_settings;
    m_board.rotationStep = m_rotationStep;
    m_board.gridSize = m_gridSize;
    accept();
}
