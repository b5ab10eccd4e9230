#pragma once
// The five pages of the output settings sheet. Each page copies the composer's values into its
// controls the first time it is shown, validates them when it is left, and writes them back on
// OK. Colours are the exception: a colour chosen on a swatch goes into the composer at once,
// and so do the header values of "Kopfzeilen" each time one of its numbers loses the focus.
// These stay after Cancel, so a change among them marks the composer for a new composition.

#include "CChartLayoutGrid.h"
#include "DrawingSettingsEdits.h"

#include "CPrintDoc.h"

#include <QFrame>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CPrintDoc;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// An empty framed field painted in a colour; a click reports itself.
class CColorSwatch final : public QFrame
{
    Q_OBJECT

public:
    CColorSwatch(int id, std::function<std::uint32_t()> color, QWidget* parent);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<std::uint32_t()> m_color;
};

class CLayoutPage : public QWidget
{
    Q_OBJECT

public:
    // At most this many installed families make up a font list.
    static constexpr int MaxFontFamilies = 100;

    CLayoutPage(CPrintDoc& doc, const char* name, QWidget* parent = nullptr);

    // The page is shown: the first time its controls are filled from the composer.
    void Activate();
    bool IsInitialized() const { return m_initialized; }
    // The page is left: its values are taken with validation, nothing is stored.
    virtual bool OnKillActive() { return DoDataExchange(true); }
    // OK: the values are taken with validation and written into the composer; when they fail,
    // nothing is stored.
    bool OnOK();

    QLineEdit* GetEdit(int id) const;

    // Empties the list and adds the first installed families, sorted by name.
    static void FillFontCombo(QComboBox& list);

protected:
    virtual void OnInitDialog() { DoDataExchange(false); }
    // Without saving fills the controls from the page's values (copied from the composer
    // first); with saving reads them in control order, stopping at the first that fails.
    virtual bool DoDataExchange(bool saveAndValidate) = 0;
    virtual void StoreValues() = 0;

    QLineEdit* AddEdit(int id);
    QComboBox* AddFontList(int id);
    QCheckBox* AddCheckBox(int id, const QString& text);
    // A swatch of a colour of the composer; a click chooses a new one, written at once.
    CColorSwatch* AddSwatch(int id, std::uint32_t& color);
    // The face selected in a list: the family that prints it (exact match; for "Arial" the
    // family that stands in for it), or no selection when that is not listed.
    static void SelectFace(QComboBox& list, const std::string& face);
    // The selected face into the field; nothing without a selection, and nothing while the
    // entry shown for the field's face is selected, so that "Arial" stays "Arial".
    static void TakeFace(const QComboBox& list, std::string& face);
    // Asked before a swatch opens its dialog; false opens none.
    virtual bool CanChooseColor() { return true; }

    CPrintDoc& m_doc;

private:
    // The list entry of the family that prints a face; -1 when it is not listed.
    static int FindFace(const QComboBox& list, const std::string& face);

    bool m_initialized = false;
};

// "Seitenlayout": margins, frame colour, heading and body fonts, line spacing and indent.
class CMenue05 final : public CLayoutPage
{
    Q_OBJECT

public:
    explicit CMenue05(CPrintDoc& doc, QWidget* parent = nullptr);
    // The values last taken from the controls.
    const StcPageLayout& GetValues() const { return m_values; }

protected:
    void OnInitDialog() override;
    bool DoDataExchange(bool saveAndValidate) override;
    void StoreValues() override;

private:
    StcPageLayout m_values;
    std::array<QComboBox*, 2> m_fonts{};
};

// "Kopfzeilen": line height, font, text height and colour of the header; the pictures and the
// header text are shown as the composition set them and cannot be changed here.
class CMenue03 final : public CLayoutPage
{
    Q_OBJECT

public:
    explicit CMenue03(CPrintDoc& doc, QWidget* parent = nullptr);
    double GetLineHeight() const { return m_lineHeight; }
    // Leaving the page takes the focus from its numbers too: valid, the header takes them.
    bool OnKillActive() override;

protected:
    void OnInitDialog() override;
    bool DoDataExchange(bool saveAndValidate) override;
    void StoreValues() override;
    // The text colour is chosen only while the page's numbers are valid.
    bool CanChooseColor() override { return DoDataExchange(true); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A number left by the focus: when the page's values are valid, the header takes them.
    void OnNumberKillFocus();
    void WriteHeaderValues();

    std::array<int, 2> m_pictureOn{};
    std::array<double, 2> m_pictureWidth{};
    double m_lineHeight = 0.0;
    double m_textHeight = 0.0;
    std::string m_text;
    QComboBox* m_font = nullptr;
    std::array<QCheckBox*, 2> m_pictureBoxes{};
    QPlainTextEdit* m_textEdit = nullptr;
    bool m_inKillFocus = false;
};

// "Fußzeilen": line height, font, text height, colour, column widths and the date and page
// number switches of the footer.
class CMenue04 final : public CLayoutPage
{
    Q_OBJECT

public:
    explicit CMenue04(CPrintDoc& doc, QWidget* parent = nullptr);
    const StcFooterLayout& GetValues() const { return m_values; }

protected:
    void OnInitDialog() override;
    bool DoDataExchange(bool saveAndValidate) override;
    void StoreValues() override;

private:
    StcFooterLayout m_values;
    QComboBox* m_font = nullptr;
    QCheckBox* m_dateOn = nullptr;
    QCheckBox* m_pageNumberOn = nullptr;
};

// "Tabellen": the table frame colour and the table-layout grid.
class CMenue06 final : public CLayoutPage
{
    Q_OBJECT

public:
    explicit CMenue06(CPrintDoc& doc, QWidget* parent = nullptr);
    CChartLayoutGrid& GetGrid() { return *m_grid; }

protected:
    void OnInitDialog() override;
    bool DoDataExchange(bool /*saveAndValidate*/) override { return true; }
    void StoreValues() override;

private:
    CChartLayoutGrid* m_grid;
};

// "Grafikeinstellungen": the drawing settings of the document's graphics, as the screen's
// drawing dialog has them without rotation step and grid size.
class CMenue07 final : public CLayoutPage
{
    Q_OBJECT

public:
    explicit CMenue07(CPrintDoc& doc, QWidget* parent = nullptr);

protected:
    bool DoDataExchange(bool saveAndValidate) override;
    void StoreValues() override;

private:
    CDrawingSettingsEdits m_edits;
    StcDrawingSettings m_settings;
};
