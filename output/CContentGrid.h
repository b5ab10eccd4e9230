#pragma once
// The table of contents of the preview: a page column and a content column. A contents row
// that spans pages k to m is listed under each of those pages; each page cell spans the rows
// of its page and the shown page is highlighted. A click on another page's cell selects it, and
// so do the arrow keys (the page before or after), Page Up and Down (the page a screen above or
// below) and Home and End (the first and the last page).

#include <QAbstractTableModel>
#include <QTableView>

#include <array>
#include <optional>
#include <vector>

class CDataBase;
class CDBAusgabe;
class CPrintDoc;

// The cells of the table of contents: column 0 the page, column 1 the chapter number and title.
class CContentModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    // One row of the grid.
    struct StcRow
    {
        int page = 0;
        bool firstOfPage = false; // the page cell, spanning the page's rows, shows its number here
        QString text;

        bool operator==(const StcRow&) const = default;
    };

    static constexpr int PageColumn = 0;
    static constexpr int ContentColumn = 1;
    // The page cell of the shown page.
    static constexpr QRgb HighlightColor = qRgb(150, 255, 255);
    static constexpr int ContentPointSize = 8;

    explicit CContentModel(QObject* parent = nullptr);

    // Returns whether the rows differ from those before.
    bool SetRows(std::vector<StcRow> rows);
    // The page under which a row is listed.
    int GetPage(int row) const { return m_rows[static_cast<std::size_t>(row)].page; }
    // Page p's cell is drawn in the highlight colour; 0 highlights none.
    void SetHighlightedPage(int p);
    int GetHighlightedPage() const { return m_highlighted; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void EmitPageChanged(int p);

    std::vector<StcRow> m_rows;
    int m_highlighted = 0;
};

class CContentGrid final : public QTableView
{
    Q_OBJECT

public:
    explicit CContentGrid(QWidget* parent);

    // Column widths for a grid of the given size: the page column 10 % of the width left
    // beside the vertical scroll bar, the content column the rest; each at least as wide as
    // its heading and its texts.
    void SizeColumns(int width, int height);
    // Rows from the composer's table of contents; the current page is lowered to the page
    // count, raised to 1 when it was 0 and the document has pages, and highlighted.
    void Fill(const CDBAusgabe& protocol, const CDataBase& store, const CPrintDoc& doc);
    void HighlightPage(int p, bool on);
    void SelectPage(int p);
    // The 1-based page the preview shows; 0 for none.
    int GetCurrentPage() const { return m_currentPage; }
    CContentModel& GetModel() { return *m_model; }

signals:
    // The user clicked the cell of a page other than the current one, or went to it by a key;
    // it is now current.
    void PageSelected();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnLButtonClickedRowCol(const QModelIndex& index);
    // Makes page p current as the user's choice; nothing when it is current already.
    void ChoosePage(int p);
    // The page that a key goes to from the current page, 0 without pages; none for a key that
    // does not choose pages.
    std::optional<int> PageForKey(int key) const;
    // The page a screen below (direction 1) or above (-1) the current page's cell, as the view
    // moves its current cell a screen: at least one page on, and the last or first page past
    // the end.
    int PageAScreenAway(int direction) const;
    int GetPageCount() const { return static_cast<int>(m_pageRows.size() / 2); }
    // The width the column's heading and cells ask for; kept until the rows change.
    int NeededWidth(int column);
    // The width the widest cell of the column asks for.
    int WidestCellWidth(int column) const;

    CContentModel* m_model;
    std::array<int, 2> m_neededWidths{-1, -1}; // -1: not measured since the rows changed
    int m_currentPage = 1;
    // Entries 2p - 2 and 2p - 1: the first and last row of page p.
    std::vector<int> m_pageRows;
};
