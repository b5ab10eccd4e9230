#pragma once
// "Grafikeinstellungen": the screen drawing settings of the drawing board's drawing context
// and the board's rotation step and grid size. OK writes them straight into the context and
// the board; they are not part of the undo history and do not count as a change of the project,
// but the next save writes them. Cancel writes nothing.

#include "geometry/CGeoDrawing.h"
#include "output/DrawingSettingsEdits.h"

#include <QDialog>

class CDrawingBoard;
class QLineEdit;

class CMenue01 final : public QDialog
{
    Q_OBJECT

public:
    // The edits' control ids, which are also their tab and validation order: the drawing
    // settings' edits, then the rotation step and the grid size.
    static constexpr int FirstEdit = CDrawingSettingsEdits::FirstEdit;
    static constexpr int LastEdit = CDrawingSettingsEdits::LastEdit + 2;

    // Copies the values of the board's drawing context and of the board.
    explicit CMenue01(CDrawingBoard& board, QWidget* parent = nullptr);

    // Shows the dialog modally; true on OK.
    static bool Run(CDrawingBoard& board, QWidget* parent);

    QLineEdit* GetEdit(int id) const;

    // Takes every value with validation; the first failing edit keeps the dialog open. Then the
    // values go into the drawing context and the board and the dialog closes with OK.
    void OnOK();

private:
    static constexpr int RotationStepEdit = CDrawingSettingsEdits::LastEdit + 1;
    static constexpr int GridSizeEdit = RotationStepEdit + 1;
    static_assert(GridSizeEdit == LastEdit);

    // Without saving fills the edits; with saving reads them in control order and stops at
    // the first that fails.
    bool DoDataExchange(bool saveAndValidate);

    CDrawingBoard& m_board;
    // The whole block is copied; its page marker radius has no control and goes back unchanged.
    StcDrawingSettings m_settings;
    double m_rotationStep;
    double m_gridSize;
    CDrawingSettingsEdits m_settingEdits;
    QLineEdit* m_rotationStepEdit;
    QLineEdit* m_gridSizeEdit;
};
