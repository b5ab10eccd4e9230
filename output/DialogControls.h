#pragma once
// The number fields and the buttons of the program's dialogs. A value is shown so that it reads
// back unchanged and is read by the program's number rules (a decimal comma counts; no NaN, no
// infinity); a field holds the number alone. A field that fails shows its message, takes the
// focus with its text selected, and leaves the value alone, so that the dialog stays open on
// the offending field.

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

void ShowRealField(QLineEdit& edit, double value);
void ShowWholeField(QLineEdit& edit, int value);

// A real number from min to max; otherwise 61713 (no number) or 61715 (out of range).
bool ReadRealField(QLineEdit& edit, double min, double max, double& value);
// A whole number from min to max (2.7 is none); otherwise 61714.
bool ReadWholeField(QLineEdit& edit, int min, int max, int& value);

// Shows the message and puts the focus on the field, its text selected.
void RejectField(QWidget& field, std::string_view message);

// The text of a field message with its %1 and %2 filled.
std::string FormatFieldMessage(int id, std::string_view first, std::string_view second = {});

// A number field of the owner named "Edit<id>" after its control id, ten digits wide.
QLineEdit* MakeNumberEdit(QWidget& owner, int id);
// Rows of a label and its field in two columns of the grid from the first row on.
void AddFieldRows(QGridLayout* grid, int column, const std::vector<std::pair<QString, QWidget*>>& rows, int firstRow);
// A titled frame around the layout.
QWidget* MakeFieldGroup(const QString& title, QLayout* layout);

// "OK" (the default button, running onOk, which closes the dialog when it accepts) and
// "Abbrechen" (closing it without a change), right-aligned in a row of their own.
struct StcDialogButtons
{
    QHBoxLayout* row;
    QPushButton* ok;
    QPushButton* cancel;
};
StcDialogButtons MakeOkCancelButtons(QDialog& dialog, const std::function<void()>& onOk);
