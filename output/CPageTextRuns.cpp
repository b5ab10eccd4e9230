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

// Whether the text is a plain number: leading spaces, then number characters only.
bool IsPlainNumber(QStringView text)
{
    qsizetype k = 0;
    while (k < text.size() && text[k] == u' ')
        ++k;
    if (k == text.size())
        return false;
    for (; k < text.size(); ++k) {
        if (text[k] == u' ' || NumberCharacters.find(text[k].unicode()) == std::u16string_view::npos)
            return false;
    }
    return true;
}

// A plain number laid out from the steps between its characters, into the line, whose run
// keeps its memory from number to number. Its leading spaces take their room but get no
// glyphs: they draw nothing, and a printer would write each of them.
void ComposeNumber(const StcNumberLayout& numbers, QStringView text, StcShapedLine& line)
{
    line.runs.resize(1);
    StcShapedRun& run = line.runs.front();
    run.font = numbers.font;
    run.glyphs.clear();
    run.positions.clear();
    qreal x = 0.0;
    std::size_t previous = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::size_t k = NumberCharacters.find(text[i].unicode());
        if (i > 0)
            x += numbers.steps[previous][k];
        if (text[i] != u' ') {
            run.glyphs.push_back(numbers.glyphs[k]);
            run.positions.push_back(QPointF(x, numbers.baseline));
        }
        previous = k;
    }
    line.naturalWidth = x + numbers.advances[previous];
    line.advance = line.naturalWidth;
    line.height = numbers.height;
    line.baseline = numbers.baseline;
}

// Learns how the font lays out plain numbers from lines that hold every step a number can
// take: each digit, sign or point alone, next to every other one and itself, and after two
// leading spaces. Each step between two different characters comes up in two lines, each
// glyph in many; the font is composable when all lines agree.
StcNumberLayout LearnNumberLayout(const QFont& font)
{
    constexpr std::size_t Count = StcNumberLayout::Count;
    StcNumberLayout numbers;
    bool agreed = true;
    // Takes a value seen in a line; once known, it must come up the same.
    const auto take = [&agreed](auto& value, bool& known, auto seen) {
        agreed = agreed && (!known || value == seen);
        value = seen;
        known = true;
    };
    std::array<bool, Count> glyphKnown{};
    std::array<bool, Count> advanceKnown{};
    std::array<std::array<bool, Count>, Count> stepKnown{};
    const auto learn = [&](const QString& text) {
        const StcShapedLine line = ShapeLine(font, text);
        if (line.runs.size() != 1 || line.runs.front().glyphs.size() != text.size()) {
            agreed = false;
            return;
        }
        const StcShapedRun& run = line.runs.front();
        if (!numbers.font.isValid()) {
            numbers.font = run.font;
            numbers.height = line.height;
            numbers.baseline = run.positions.front().y();
        }
        agreed = agreed && run.font == numbers.font && line.height == numbers.height &&
                 line.advance == line.naturalWidth && run.positions.front().x() == 0.0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const std::size_t k = NumberCharacters.find(text[i].unicode());
            take(numbers.glyphs[k], glyphKnown[k], run.glyphs[i]);
            agreed = agreed && run.positions[i].y() == numbers.baseline;
            if (i + 1 < text.size()) {
                const std::size_t next = NumberCharacters.find(text[i + 1].unicode());
                take(numbers.steps[k][next], stepKnown[k][next], run.positions[i + 1].x() - run.positions[i].x());
            } else {
                take(numbers.advances[k], advanceKnown[k], line.naturalWidth - run.positions[i].x());
            }
        }
    };
    const std::u16string_view digitsAndSigns = NumberCharacters.substr(1);
    for (const char16_t c : digitsAndSigns) {
        learn(QString(QChar(c)));
        QString neighbours(2, QChar(c));
        for (const char16_t other : digitsAndSigns)
            neighbours += QChar(other) + QString(QChar(c));
        learn(neighbours);
        learn(QStringLiteral("  ") + QChar(c));
    }
    numbers.composable = agreed;
    return numbers;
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
    if (!m_last || !(font == m_lastFont)) {
        m_lastFont = font;
        m_last = &m_fonts[font];
    }
    if (IsPlainNumber(text)) {
        if (!m_last->numbers)
            m_last->numbers = LearnNumberLayout(font);
        if (m_last->numbers->composable) {
            ComposeNumber(*m_last->numbers, text, m_number);
            return m_number;
        }
    }
    if (const auto found = m_last->lines.constFind(text); found != m_last->lines.cend())
        return *found;
    if (m_lineCount >= ShapedLinesKept) {
        for (auto& [shapedFont, texts] : m_fonts)
            texts.lines.clear();
        m_lineCount = 0;
    }
    ++m_lineCount;
    return *m_last->lines.insert(text, ShapeLine(font, text));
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
