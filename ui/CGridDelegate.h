#pragma once
// The cells of a table view: a line edit for texts and numbers (never a spin box), a check box
// that shows "1" as checked and "0" as unchecked and changes nothing itself (the table's click
// handler toggles it), and a drop-down list of its column's items.

#include <QPointer>
#include <QStyledItemDelegate>

class CGridView;

class CGridDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CGridDelegate(CGridView& view);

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
    CGridView& m_view;
    mutable QPointer<QWidget> m_editor;
};
