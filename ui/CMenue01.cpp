/*
 * Edits the drawing settings, the rotation step and the grid size on copies, so the originals stay
 * untouched while the dialog is open. The constructor takes the copies, builds the edits and fills
 * them through DoDataExchange(false). OnOK reads the edits back through DoDataExchange(true) and
 * assigns the copies to the drawing context and the board once every field has been accepted.
 */
#include "CMenue01.h"

#include "database/CDrawingBoard.h"
#include "output/DialogControls.h"
#include "output/QtTexts.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CMenue01::CMenue01(CDrawingBoard& board, QWidget* parent)
    : QDialog(parent),
      m_board(board),
      m_settings(board.GetDrawing().Settings()),
      m_rotationStep(board.rotationStep),
      m_gridSize(board.gridSize),
      m_settingEdits(*this),
      m_rotationStepEdit(MakeNumberEdit(*this, RotationStepEdit)),
      m_gridSizeEdit(MakeNumberEdit(*this, GridSizeEdit))
{
    setObjectName(QStringLiteral("CMenue01"));
    setWindowTitle(GetQText(2402));

    auto* single = new QGridLayout;
    AddFieldRows(single, 0,
                 {{GetQText(2403), m_rotationStepEdit}, {GetQText(2404), m_gridSizeEdit}},
                 0);
    single->setColumnStretch(0, 1);

    const StcDialogButtons buttons = MakeOkCancelButtons(*this, [this] { OnOK(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_settingEdits.MakeLayout());
    layout->addLayout(single);
    layout->addLayout(buttons.row);

    // The layouts reparent the edits; the tab order is that of the control ids all the same.
    std::vector<QWidget*> tabOrder;
    for (QLineEdit* edit : m_settingEdits.GetEdits())
        tabOrder.push_back(edit);
    tabOrder.push_back(m_rotationStepEdit);
    tabOrder.push_back(m_gridSizeEdit);
    tabOrder.push_back(buttons.ok);
    tabOrder.push_back(buttons.cancel);
    // Each call links one neighbouring pair. The pairs go front to back because setTabOrder moves
    // its second widget behind its first, so a later call would otherwise break up an earlier
    // link.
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

QLineEdit* CMenue01::GetEdit(int id) const
{
    // The two edits made by this class are answered here; the remaining ids belong to
    // m_settingEdits, whose range ends just below them.
    if (id == RotationStepEdit)
        return m_rotationStepEdit;
    if (id == GridSizeEdit)
        return m_gridSizeEdit;
    return m_settingEdits.GetEdit(id);
}

// When reading, && stops at the first refused field, so after false some members may already hold
// new values. They are only copies, and the next OK reads the fields again from the start.
bool CMenue01::DoDataExchange(bool saveAndValidate)
{
    if (!saveAndValidate) {
        m_settingEdits.Show(m_settings);
        ShowRealField(*m_rotationStepEdit, m_rotationStep);
        ShowRealField(*m_gridSizeEdit, m_gridSize);
        return true;
    }
    // Rotation step and grid size come last in control order.
    return m_settingEdits.Read(m_settings) &&
           ReadRealField(*m_rotationStepEdit, DrawingSettingMin, DrawingSettingMax, m_rotationStep) &&
           ReadRealField(*m_gridSizeEdit, DrawingSettingMin, DrawingSettingMax, m_gridSize);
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
