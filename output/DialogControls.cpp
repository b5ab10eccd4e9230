/*
 * Builds the number fields and buttons of dialogs and reads the fields back. A read parses the
 * text, checks the range and only then stores the value; each failure goes through RejectField and
 * returns false, so a dialog can stop at the first bad field. The widgets and layouts made here
 * are handed to the caller, who has to place them.
 */
#include "DialogControls.h"

#include "QtTexts.h"

#include "geometry/Messages.h"
#include "geometry/NumericHelpers.h"
#include "geometry/StringTable.h"
#include "geometry/TextFormat.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>
#include <string>

namespace {

constexpr int kNoNumber = 61713;
constexpr int kWholeRange = 61714;
constexpr int kRealRange = 61715;
// A line edit keeps this room left and right of its text.
constexpr int kFieldTextMargin = 2;

// The number a field holds by the program's rules (a decimal comma counts), when the field
// holds nothing else: "2abc" is no number, though a table cell would take its 2.
bool ReadFieldNumber(const QLineEdit& edit, double& value)
{
    // Trimmed first, so that the blanks of every script around the number count as blanks.
    std::string text = edit.text().trimmed().toStdString();
    return ParseNumberAlone(text, value);
}

} // namespace

std::string FormatFieldMessage(int id, std::string_view first, std::string_view second)
{
    std::string text = GetText(id);
    // Replaces the first occurrence of each marker and skips one the text lacks: "%1 to %2" with 0
    // and 10 becomes "0 to 10". An empty second value removes %2.
    for (const auto& [marker, value] : {std::pair{std::string_view("%1"), first}, std::pair{std::string_view("%2"), second}}) {
        const std::size_t at = text.find(marker);
        if (at != std::string::npos)
            text.replace(at, marker.size(), value);
    }
    return text;
}

void RejectField(QWidget& field, std::string_view message)
{
    // The message comes before the focus change, so the field has the focus once the message is
    // closed.
    Messages().ShowStop(message);
    field.setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(&field))
        edit->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(&field))
        text->selectAll();
}

void ShowRealField(QLineEdit& edit, double value)
{
    edit.setText(QString::fromStdString(FormatExact(value)));
}

void ShowWholeField(QLineEdit& edit, int value)
{
    edit.setText(QString::number(value));
}

bool ReadRealField(QLineEdit& edit, double min, double max, double& value)
{
    double read = 0.0;
    if (!ReadFieldNumber(edit, read)) {
        RejectField(edit, GetText(kNoNumber));
        return false;
    }
    // Both limits are allowed. A NaN would pass these two comparisons, so the check relies on the
    // parser refusing it.
    if (read < min || read > max) {
        RejectField(edit, FormatFieldMessage(kRealRange, FormatExact(min), FormatExact(max)));
        return false;
    }
    value = read;
    return true;
}

bool ReadWholeField(QLineEdit& edit, int min, int max, int& value)
{
    double read = 0.0;
    // The range is tested on the double, before the cast: 1e12 is refused here, whereas casting it
    // to int would be undefined. "2.0" counts as whole.
    if (!ReadFieldNumber(edit, read) || read != std::trunc(read) || read < min || read > max) {
        RejectField(edit, FormatFieldMessage(kWholeRange, std::to_string(min), std::to_string(max)));
        return false;
    }
    value = static_cast<int>(read);
    return true;
}

QLineEdit* MakeNumberEdit(QWidget& owner, int id)
{
    auto* edit = new QLineEdit(&owner);
    edit->setObjectName(QStringLiteral("Edit%1").arg(id));
    // Ten digits with the cursor after them, the room the field keeps beside its text, and its
    // frame.
    const QStyle& style = *edit->style();
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    frame.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
    const int digits = edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) +
                       style.pixelMetric(QStyle::PM_TextCursorWidth, &frame, edit);
    const QMargins margins = edit->textMargins();
    const QSize text(digits + 2 * kFieldTextMargin + margins.left() + margins.right(), edit->fontMetrics().height());
    // The style adds its own frame and padding to the text size. The width is fixed from the font
    // in use now and does not follow a later font change.
    edit->setFixedWidth(style.sizeFromContents(QStyle::CT_LineEdit, &frame, text, edit).width());
    return edit;
}

void AddFieldRows(QGridLayout* grid, int column, const std::vector<std::pair<QString, QWidget*>>& rows, int firstRow)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows[i].first);
        // With a buddy, a mnemonic in the label's text moves the focus to the field.
        label->setBuddy(rows[i].second);
        grid->addWidget(label, firstRow + static_cast<int>(i), column);
        grid->addWidget(rows[i].second, firstRow + static_cast<int>(i), column + 1);
    }
}

QWidget* MakeFieldGroup(const QString& title, QLayout* layout)
{
    auto* group = new QGroupBox(title);
    // Setting the layout makes the group the parent of the widgets in it, whatever owner they were
    // created with.
    group->setLayout(layout);
    return group;
}

StcDialogButtons MakeOkCancelButtons(QDialog& dialog, const std::function<void()>& onOk)
{
    auto* ok = new QPushButton(GetQText(2400), &dialog);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(GetQText(2401), &dialog);
    cancel->setObjectName(QStringLiteral("Abbrechen"));
    // OK does not accept the dialog by itself; onOk decides. With the dialog as context, the
    // connection ends when the dialog is destroyed.
    QObject::connect(ok, &QPushButton::clicked, &dialog, onOk);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return {row, ok, cancel};
}
