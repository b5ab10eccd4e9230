#include "CGridDelegate.h"

#include "CGridWidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>

#include <cmath>
#include <map>
#include <optional>

namespace {

ECellKind KindOf(const QModelIndex& index)
{
    return static_cast<ECellKind>(index.data(CGridModel::CellKindRole).toInt());
}

constexpr int kArrowWidth = 10;
constexpr int kCurrentFrameWidth = 2; // pixels

QFont BoldOf(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

CGridDelegate::CGridDelegate(CGridWidget& view) : QStyledItemDelegate(&view), m_view(view) {}

QWidget* CGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                     const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    if (KindOf(index) == ECellKind::DropDown) {
        auto* list = new QComboBox(parent);
        list->addItems(index.data(CGridModel::ChoiceListRole).toStringList());
        // Choosing an item ends the edit at once, as picking from a list is done. Qt makes
        // editors in a const function; the delegate's signals are not const.
        auto* self = const_cast<CGridDelegate*>(this);
        connect(list, &QComboBox::activated, self, [self, list] {
            emit self->commitData(list);
            emit self->closeEditor(list);
        });
        // Enter in the opened list takes its item; the view hears of it as of Enter in the
        // list itself. The filter goes on after the list's own, so it sees the key first.
        list->view()->installEventFilter(self);
        editor = list;
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        line->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
        editor = line;
    }
    m_editor = editor;
    return editor;
}

void CGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentIndex(list->findText(text, Qt::MatchExactly));
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
}

void CGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        if (list->currentIndex() >= 0)
            model->setData(index, list->currentText());
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, line->text());
    }
}

void CGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == m_editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
    m_view.OnEditorDestroyed();
}

void CGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    PaintContent(painter, option, index);
    // The current cell of the table that has the focus is framed whatever the style draws for
    // it: the cell that F2 or a typed key opens is always in sight, also after a click on a
    // cell that cannot become current.
    if (option.state & QStyle::State_HasFocus) {
        QPen pen(option.palette.color(QPalette::Highlight), kCurrentFrameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        const qreal inset = kCurrentFrameWidth / 2.0;
        painter->save();
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option.rect).adjusted(inset, inset, -inset, -inset));
        painter->restore();
    }
}

void CGridDelegate::PaintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ECellKind kind = KindOf(index);
    if (kind != ECellKind::CheckBox && kind != ECellKind::DropDown) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const bool enabled = index.data(CGridModel::EnabledRole).toBool();
    if (kind == ECellKind::DropDown) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        if (enabled) {
            QStyleOption arrow;
            arrow.initFrom(widget);
            arrow.rect = QRect(option.rect.right() - kArrowWidth, option.rect.top(), kArrowWidth, option.rect.height());
            style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, widget);
        }
        return;
    }
    const QString text = cell.text;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (text.isEmpty())
        return;
    QStyleOptionViewItem box = option;
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget);
    const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, widget);
    box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(width, height), option.rect);
    box.state = (option.state & ~QStyle::State_HasFocus) | (text.startsWith(u'1') ? QStyle::State_On : QStyle::State_Off);
    if (!enabled)
        box.state &= ~QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}

bool CGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    // An opened list takes Enter when the key is announced, before it is pressed.
    const bool listItems = qobject_cast<QAbstractItemView*>(object) != nullptr;
    if (event->type() == (listItems ? QEvent::ShortcutOverride : QEvent::KeyPress)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            m_view.OnEnterInEditor();
    } else if (event->type() == QEvent::FocusOut && m_view.OwnsFocusWidget(QApplication::focusWidget())) {
        return false;
    }
    // The items of an opened list are no editor: the list handles their keys itself.
    if (listItems)
        return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

// The widths of cells

CCellWidths::CCellWidths(const QTableView& view)
    : m_plain(view.font()), m_bold(BoldOf(view.font())), m_plainAdvances(NumberAdvances(view.font())),
      m_boldAdvances(NumberAdvances(BoldOf(view.font()))), m_plainTexts(MeasuredTextsOf(view.font())),
      m_boldTexts(MeasuredTextsOf(BoldOf(view.font())))
{
    const QStyle* style = view.style();
    // The style's item views keep this margin left and right of a cell's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    m_padding = 2 * margin + (view.showGrid() ? 1 : 0);
    m_checkBox = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view);
}

const CNumberAdvances* CCellWidths::NumberAdvances(const QFont& font)
{
    // Once per font.
    static std::map<QString, std::optional<CNumberAdvances>> fonts;
    const auto [place, added] = fonts.try_emplace(font.key());
    if (added)
        place->second = CNumberAdvances::Of(QFontMetricsF(font));
    return place->second ? &*place->second : nullptr;
}

CCellWidths::MeasuredTexts& CCellWidths::MeasuredTextsOf(const QFont& font)
{
    static std::map<QString, MeasuredTexts> fonts;
    return fonts[font.key()];
}

int CCellWidths::TextWidth(const QString& text, bool bold) const
{
    const CNumberAdvances* advances = bold ? m_boldAdvances : m_plainAdvances;
    const int units = advances ? advances->UnitsOf(text) : -1;
    if (units < 0)
        return MeasuredWidth(text, bold);
    return (units + CNumberAdvances::UnitsPerPixel - 1) / CNumberAdvances::UnitsPerPixel;
}

int CCellWidths::MeasuredWidth(const QString& text, bool bold) const
{
    // Some megabytes of texts; beyond them the font's texts start afresh.
    constexpr qsizetype MaxTexts = 100'000;
    MeasuredTexts& texts = bold ? m_boldTexts : m_plainTexts;
    if (const auto found = texts.constFind(text); found != texts.cend())
        return *found;
    if (texts.size() >= MaxTexts)
        texts.clear();
    const int width = static_cast<int>(std::ceil((bold ? m_bold : m_plain).horizontalAdvance(text)));
    texts.insert(text, width);
    return width;
}

int CCellWidths::Of(const CGridModel::StcCell& cell) const
{
    if (cell.text.isEmpty())
        return 0;
    switch (cell.kind) {
    case ECellKind::CheckBox:
        return m_checkBox + m_padding;
    case ECellKind::DropDown:
        return TextWidth(cell.text, cell.bold) + kArrowWidth + m_padding;
    default:
        return TextWidth(cell.text, cell.bold) + m_padding;
    }
}
