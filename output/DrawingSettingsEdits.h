#pragma once
// The sixteen edits of a drawing-settings block as the drawing dialogs show them: the base text
// heights, the text factors, and the size factors with the wall divisions of the
// representations. Each edit is named by its control id (1060 to 1075); the ids are bound to
// the block's fields in block order and are also the order of tabbing and validation.

#include "geometry/CGeoDrawing.h"

#include <map>
#include <vector>

class QLayout;
class QLineEdit;
class QWidget;

class CDrawingSettingsEdits
{
public:
    static constexpr int FirstEdit = 1060;
    static constexpr int LastEdit = 1075;

    // Creates the edits as children of the owner.
    explicit CDrawingSettingsEdits(QWidget& owner);

    QLineEdit* GetEdit(int id) const;
    // The edits in control order.
    std::vector<QLineEdit*> GetEdits() const;
    // The groups "Basistexthöhen [m]" and "Textfaktoren für Beschriftung/Symbole" side by side
    // over "Darstellungen", each edit in the row its label names.
    QLayout* MakeLayout() const;

    void Show(const StcDrawingSettings& settings) const;
    // Reads the edits in control order into the settings (reals 0.0001 to 100000, wall
    // divisions 2 to 999); the first that fails shows its message and ends the reading.
    bool Read(StcDrawingSettings& settings) const;

private:
    std::map<int, QLineEdit*> m_edits;
};
