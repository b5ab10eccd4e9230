#pragma once
// The cells of a table view: a line edit for texts and numbers (never a spin box), a check box
// that shows "1" as checked and "0" as unchecked and changes nothing itself (the table's click
// handler toggles it), and a drop-down list of its column's items. The current cell of the
// table with the focus is framed in the highlight colour.

#include "CGridModel.h"

#include "output/NumberAdvances.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>

class CGridWidget;
class QTableView;

class CGridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CGridDelegate(CGridWidget& view);

    // The editor open in the view, or nullptr.
    QWidget* GetOpenEditor() const { return m_editor; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    // Enter in an editor is noted by the view, which then moves as after Enter; losing the
    // focus to the view itself keeps the editor open until the view knows what the click does.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The cell's text, check box or list without the frame of the current cell.
    void PaintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    CGridWidget& m_view;
    mutable QPointer<QWidget> m_editor;
};

// The widths that cells need to show their content whole, as the delegate paints them with a
// view's font and style: the text with the margins that the style keeps on either side of it,
// the check box with the same margins, or the text beside a list's arrow; the grid line is
// added when the view draws one. Tables hold thousands of numbers, so a number is summed from
// the advances of its characters, which is what laying it out gives in a font that does not
// kern them (checked once per font); other texts are laid out.
class CCellWidths
{
public:
    explicit CCellWidths(const QTableView& view);

    // 0 for an empty cell.
    int Of(const CGridModel::StcCell& cell) const;

private:
    // How the font lays out numbers; none where a number is not laid out as the sum of its
    // characters and their pairs.
    static const CNumberAdvances* NumberAdvances(const QFont& font);
    // The widths of other texts in a font, each measured once: a table repeats many of them
    // (the lengths and angles of a regular plan's walls), and refills show the same again.
    using MeasuredTexts = QHash<QString, int>;
    static MeasuredTexts& MeasuredTextsOf(const QFont& font);
    int TextWidth(const QString& text, bool bold) const;
    int MeasuredWidth(const QString& text, bool bold) const;

    QFontMetricsF m_plain;
    QFontMetricsF m_bold;
    const CNumberAdvances* m_plainAdvances;
    const CNumberAdvances* m_boldAdvances;
    MeasuredTexts& m_plainTexts;
    MeasuredTexts& m_boldTexts;
    int m_padding;  // both text margins and the grid line
    int m_checkBox; // the box's width
};
