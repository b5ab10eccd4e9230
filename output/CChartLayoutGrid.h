#pragma once
// The table-layout grid of the settings page "Tabellen": under the title "Spaltenbreiten [cm]"
// one group per output table with a bold title and a row per column (its name and its width
// in cm), then the heights in cm of the graphics. The values are those of the composer's
// StcTableLayout: copied in when the page opens, read back when the sheet closes with OK.

#include <QTableWidget>

#include <string>

class CPrintDoc;

class CChartLayoutGrid final : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int LabelColumn = 0;
    static constexpr int ValueColumn = 1;

    explicit CChartLayoutGrid(QWidget* parent = nullptr);

    // The rows: titles covering both columns, labels, and an editable value cell per entry.
    void BuildRows();
    // Column 0 takes 70 % of the width inside the grid, column 1 the rest but one pixel.
    void SizeColumns();
    // 0: every value cell shows its entry ("%g"); otherwise every value cell is read back into
    // its entry (ReadWidth).
    void ExchangeWidths(int direction, CPrintDoc& doc);
    // Reads a width at two decimals (a comma counts as the decimal point) into value when it
    // lies from 0.0 to below 21.0; true when the text was a number alone, as a dialog field
    // holds it, whether or not taken.
    static bool ReadWidth(const std::string& text, double& value);

protected:
    void resizeEvent(QResizeEvent* event) override;
};
