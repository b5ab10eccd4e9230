#pragma once
// Draws the lines of text of played pages as glyph runs. Each distinct text of a font is
// shaped once for all pages played together, since a protocol's tables repeat their values
// and headings page after page; neighbouring texts of one font and colour on one baseline go
// out as one run, so that a printer writes one text object for a table row instead of one per
// cell. A text stands in its box exactly where QPainter::drawText puts one line of it.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

class QPainter;
class QRectF;

// Glyphs of one font, placed from the top-left corner of their line.
struct StcShapedRun
{
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

// A line of text as QPainter::drawText lays it out: its runs and the measures it is placed by.
struct StcShapedLine
{
    std::vector<StcShapedRun> runs;
    qreal naturalWidth = 0.0; // decides whether the line is clipped
    qreal advance = 0.0;      // the width it is aligned by
    qreal height = 0.0;       // ascent and descent, unrounded
    qreal baseline = 0.0;     // the glyphs' y: the ascent
};

// The characters of the plain numbers that fill a protocol's tables; spaces only lead.
inline constexpr std::u16string_view NumberCharacters = u" 0123456789.,+-";

// How a font lays out plain numbers: the glyph and advance of each character and the step
// from one character to the next, which takes the font's kerning in. Where every step came out
// the same wherever its pair stood, a number is laid out from its steps and needs no shaping
// of its own.
struct StcNumberLayout
{
    static constexpr std::size_t Count = NumberCharacters.size();

    bool composable = false;
    QRawFont font;
    std::array<quint32, Count> glyphs{};
    std::array<qreal, Count> advances{};
    std::array<std::array<qreal, Count>, Count> steps{};
    qreal baseline = 0.0;
    qreal height = 0.0;
};

// The lines shaped while pages are played, by painter font and text. Plain numbers, which seldom
// come up twice, are laid out anew each time from their font's steps and not kept.
class CShapedTexts
{
public:
    // The text in the font (as set on a painter) shaped; valid until the next call.
    const StcShapedLine& Get(const QFont& font, const QString& text);

private:
    struct FontHash
    {
        size_t operator()(const QFont& font) const noexcept { return qHash(font); }
    };

    // The lines shaped in one font, and how it lays out numbers once it was asked for one.
    struct StcFontTexts
    {
        QHash<QString, StcShapedLine> lines;
        std::optional<StcNumberLayout> numbers;
    };

    std::unordered_map<QFont, StcFontTexts, FontHash> m_fonts;
    qsizetype m_lineCount = 0;
    QFont m_lastFont;
    StcFontTexts* m_last = nullptr; // the texts of m_lastFont
    StcShapedLine m_number;         // the plain number laid out last
};

class CPageTextRuns
{
public:
    CPageTextRuns(QPainter& painter, CShapedTexts& shaped);
    ~CPageTextRuns();
    CPageTextRuns(const CPageTextRuns&) = delete;
    CPageTextRuns& operator=(const CPageTextRuns&) = delete;

    // One line of text in the box (painter coordinates), placed by the Qt alignment flags; a
    // text that overflows its box is clipped to it. Drawn at the latest by the next Flush.
    void Add(const QFont& font, const QColor& color, const QRectF& box, int alignment, const QString& text);
    // Draws what was added; called before anything else is drawn or the painter's transform
    // changes.
    void Flush();
    // Flush, unless what was added has the colour: a line of the texts' own colour may be
    // drawn first, as the page looks the same either way where they meet.
    void FlushUnlessColoured(const QColor& color);
    // Flush, before others draw on the painter and set its font.
    void HandOver();

private:
    // Sets the font on the painter unless it is set already.
    void SelectFont(const QFont& font);
    // Gives the painter's pen the colour.
    void SelectColor(const QColor& color);
    // Draws the text straight away as QPainter::drawText does.
    void DrawNow(const QColor& color, const QRectF& box, int alignment, const QString& text);

    QPainter& m_painter;
    CShapedTexts& m_shaped;
    // A picture records a glyph run as outlines; it gets the texts themselves.
    const bool m_recording;
    QFont m_font;
    bool m_fontSelected = false;
    // The run being gathered. A printer writes its glyphs as steps from one to the next, each
    // rounded; a run ends with its baseline, so that every line starts from its exact place.
    QRawFont m_rawFont;
    QColor m_color;
    qreal m_baseline = 0.0;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
};
