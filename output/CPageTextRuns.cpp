#include "CPageTextRuns.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

namespace {

// Bounds the memory of a long print job; beyond it the shaped lines are dropped and shaped anew.
constexpr qsizetype ShapedLinesKept = 50000;
// The width drawText lays one line out in: wide enough that nothing wraps.
constexpr qreal UnwrappedLineWidth = 0x01000000;

// The line as drawText lays it out: control characters become spaces, left to right, never
// wrapped, the baseline at the ascent.
StcShapedLine ShapeLine(const QFont& font, const QString& text)
{
    QString oneLine = text;
    for (QChar& c : oneLine) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    QTextLayout layout(oneLine, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    // Keeps the shaped glyphs for glyphRuns, which would otherwise shape the line again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(UnwrappedLineWidth);
    line.setPosition(QPointF(0.0, 0.0));
    layout.endLayout();

    StcShapedLine shaped{{}, line.naturalTextWidth(), line.horizontalAdvance(), line.ascent() + line.descent(),
                         line.ascent()};
    for (const QGlyphRun& run : layout.glyphRuns())
        shaped.runs.push_back({run.rawFont(), run.glyphIndexes(), run.positions()});
    return shaped;
}

// Offset of a line of the given extent from the box's near edge (left or top): none, up to the
// far edge, or centred.
qreal AlignedOffset(bool toFarEdge, bool centred, qreal boxExtent, qreal extent)
{
    if (toFarEdge)
        return boxExtent - extent;
    if (centred)
        return (boxExtent - extent) / 2;
    return 0.0;
}

} // namespace

const StcShapedLine& CShapedTexts::Get(const QFont& font, const QString& text)
{
    if (!m_lastLines || !(font == m_lastFont)) {
        m_lastFont = font;
        m_lastLines = &m_fonts[font];
    }
    if (const auto found = m_lastLines->constFind(text); found != m_lastLines->cend())
        return *found;
    if (m_lineCount >= ShapedLinesKept) {
        for (auto& [shapedFont, lines] : m_fonts)
            lines.clear();
        m_lineCount = 0;
    }
    ++m_lineCount;
    return *m_lastLines->insert(text, ShapeLine(font, text));
}

CPageTextRuns::CPageTextRuns(QPainter& painter, CShapedTexts& shaped)
    : m_painter(painter), m_shaped(shaped), m_recording(painter.paintEngine()->type() == QPaintEngine::Picture)
{
}

CPageTextRuns::~CPageTextRuns()
{
    Flush();
}

void CPageTextRuns::SelectFont(const QFont& font)
{
    if (m_fontSelected && font == m_font)
        return;
    m_painter.setFont(font);
    m_font = font;
    m_fontSelected = true;
}

void CPageTextRuns::SelectColor(const QColor& color)
{
    // Glyphs are filled in the pen's colour alone. Keeping the rest of the lines' pen spares a
    // printer writing its whole graphics state twice per table row.
    QPen pen = m_painter.pen();
    if (pen.style() == Qt::NoPen)
        pen = QPen();
    pen.setColor(color);
    m_painter.setPen(pen);
}

void CPageTextRuns::DrawNow(const QColor& color, const QRectF& box, int alignment, const QString& text)
{
    Flush();
    SelectColor(color);
    m_painter.drawText(box, alignment, text);
}

void CPageTextRuns::Add(const QFont& font, const QColor& color, const QRectF& box, int alignment, const QString& text)
{
    // drawText draws nothing in an empty box.
    if (box.isEmpty() || text.isEmpty())
        return;
    SelectFont(font);
    if (m_recording) {
        DrawNow(color, box, alignment, text);
        return;
    }
    const StcShapedLine& line = m_shaped.Get(m_painter.font(), text);
    const bool right = alignment & Qt::AlignRight;
    const bool centred = alignment & Qt::AlignHCenter;
    const qreal top = box.y() + AlignedOffset(alignment & Qt::AlignBottom, alignment & Qt::AlignVCenter, box.height(),
                                              line.height);
    const QRectF bounds(box.x() + AlignedOffset(right, centred, box.width(), line.naturalWidth), top,
                        line.naturalWidth, line.height);
    if (!box.contains(bounds)) {
        // drawText clips what does not fit.
        DrawNow(color, box, alignment, text);
        return;
    }
    const QPointF origin(box.x() + AlignedOffset(right, centred, box.width(), line.advance), top);
    const qreal baseline = top + line.baseline;
    for (const StcShapedRun& run : line.runs) {
        if (run.font != m_rawFont || color != m_color || baseline != m_baseline) {
            Flush();
            m_rawFont = run.font;
            m_color = color;
            m_baseline = baseline;
        }
        m_glyphs += run.glyphs;
        for (const QPointF& position : run.positions)
            m_positions.push_back(origin + position);
    }
}

void CPageTextRuns::FlushUnlessColoured(const QColor& color)
{
    if (color != m_color)
        Flush();
}

void CPageTextRuns::HandOver()
{
    Flush();
    m_fontSelected = false;
}

void CPageTextRuns::Flush()
{
    if (m_glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(m_rawFont);
    run.setGlyphIndexes(m_glyphs);
    run.setPositions(m_positions);
    SelectColor(m_color);
    m_painter.drawGlyphRun(QPointF(0.0, 0.0), run);
    m_glyphs.clear();
    m_positions.clear();
}
