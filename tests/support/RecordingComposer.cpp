/*
 * Plays the page composer and its canvas at once and logs what a writer asks of them. Each logged
 * call is stamped with the pass, page and cursor of its moment; within a pass only ReserveHeight
 * and AdvanceCursor move the cursor, while the drawing methods just note their arguments. The log
 * is not cleared between passes, so the query methods pick out a pass or a kind from it
 * afterwards.
 */
#include "RecordingComposer.h"

#include "geometry/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <map>

CRecordingComposer::CRecordingComposer() = default;

void CRecordingComposer::BeginPass(int measurePass)
{
    m_measurePass = measurePass;
    m_cursor = 0.0;
    page = 1;
}

// In the first run GetCurrentPage returns null, so the writer must test the page before it draws
// on it.
void CRecordingComposer::Compose(const std::function<void()>& writer)
{
    BeginPass(1);
    writer();
    BeginPass(0);
    writer();
}

// The returned entry is for the caller to fill in at once: the next Record may move the vector's
// elements and leave the reference dangling. The cursor is copied here, so a method that moves it
// has to do so before it calls Record.
StcComposerCall& CRecordingComposer::Record(StcComposerCall::Kind kind)
{
    StcComposerCall& call = calls.emplace_back();
    call.kind = kind;
    call.pass = m_measurePass;
    call.page = page;
    call.cursor = m_cursor;
    return call;
}

std::vector<StcComposerCall> CRecordingComposer::CallsOfPass(int pass) const
{
    std::vector<StcComposerCall> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [pass](const StcComposerCall& c) { return c.pass == pass; });
    return out;
}

std::vector<StcComposerCall> CRecordingComposer::CallsOfKind(StcComposerCall::Kind kind) const
{
    std::vector<StcComposerCall> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [kind](const StcComposerCall& c) { return c.kind == kind; });
    return out;
}

// A writer that takes the same room in both passes yields equal lists for pass 1 and pass 0. A
// reservation appears with its height after capping, an advance with the full distance asked for.
std::vector<std::pair<int, double>> CRecordingComposer::CursorMovesOfPass(int pass) const
{
    std::vector<std::pair<int, double>> out;
    for (const StcComposerCall& c : calls)
        if (c.pass == pass && (c.kind == StcComposerCall::Reserve || c.kind == StcComposerCall::Advance))
            out.emplace_back(c.kind, c.height);
    return out;
}

std::vector<std::vector<std::string>> CRecordingComposer::TextRows() const
{
    // Key: page, then the lower edge from the top down (in 1e-4 cm).
    std::map<std::pair<int, long long>, std::vector<std::pair<double, std::string>>> lines;
    for (const StcComposerCall& c : calls) {
        if (c.pass != 0 || (c.kind != StcComposerCall::Text && c.kind != StcComposerCall::MultilineText))
            continue;
        // Rounding lets texts whose lower edges differ only by floating-point noise share a line.
        // y grows upwards, so the minus sign makes the map's ascending order run down the page:
        // 29.2 becomes -292000 and comes before 0.5, which becomes -5000.
        const long long key = -std::llround(c.corner.y * 1e4);
        lines[{c.page, key}].emplace_back(c.corner.x, c.text);
    }
    std::vector<std::vector<std::string>> rows;
    for (auto& [key, texts] : lines) {
        // Stable, so that texts at the same x stay in the order they were drawn.
        std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string>& row = rows.emplace_back();
        for (const auto& t : texts)
            row.push_back(t.second);
    }
    return rows;
}

// Compares the whole leftmost text, not a prefix, and takes the first match from page 1 down.
std::vector<std::string> CRecordingComposer::RowStartingWith(const std::string& first) const
{
    for (const std::vector<std::string>& row : TextRows())
        if (!row.empty() && row.front() == first)
            return row;
    return {};
}

void CRecordingComposer::ReserveHeight(const CDBAusgabe& /*protocol*/, double areaHeight, double height)
{
    // In an area 28.7 high with the cursor at 27, a block of 3 overshoots by 1.3, so it opens the
    // next page and leaves the cursor at 3. A block of 30 fits on no page and is cut to 28.7. The
    // slack of 1e-6 keeps an exactly fitting block on its page despite rounding.
    if (areaHeight - m_cursor - height < -1e-6) {
        if (areaHeight - height < -1e-6)
            height = areaHeight;
        m_cursor = 0.0;
        ++page;
    }
    m_cursor += height;
    Record(StcComposerCall::Reserve).height = height;
}

// An advance never changes the page, it stops at the area's end: from 28 in an area of 28.7, a
// distance of 1 leaves the cursor at 28.7, and the next block opens a new page.
void CRecordingComposer::AdvanceCursor(double areaHeight, double distance)
{
    m_cursor = areaHeight - m_cursor - distance < -1e-6 ? areaHeight : m_cursor + distance;
    Record(StcComposerCall::Advance).height = distance;
}

void CRecordingComposer::SelectDrawingKind(int kind) { Record(StcComposerCall::SelectKind).flags = kind; }

void CRecordingComposer::SetDrawingTarget(const CVkPunkt& corner, double width, double height)
{
    StcComposerCall& call = Record(StcComposerCall::Target);
    call.corner = corner;
    call.width = width;
    call.height = height;
}

void CRecordingComposer::FlushDrawing()
{
    Record(StcComposerCall::Flush);
    // The n-th count belongs to the n-th Flush entry in the log; the drawing is not emptied here.
    flushedElements.push_back(drawing.GetElementCount());
}

void CRecordingComposer::SetPen(int style, int width, std::uint32_t color)
{
    StcComposerCall& call = Record(StcComposerCall::Pen);
    call.flags = style;
    call.vertical = width;
    call.color = color;
}

void CRecordingComposer::SetFont(const std::string& face, double angle, double height)
{
    StcComposerCall& call = Record(StcComposerCall::Font);
    call.text = face;
    call.number = angle;
    call.height = height;
}

// Stored as a start and a signed extent, so a line to the left or downwards has a negative width
// or height: (2, 5) to (6, 3) gives 4 and -2.
void CRecordingComposer::DrawLine(const CVkPunkt& from, const CVkPunkt& to)
{
    StcComposerCall& call = Record(StcComposerCall::Line);
    call.corner = from;
    call.width = to.x - from.x;
    call.height = to.y - from.y;
}

void CRecordingComposer::DrawFrame(const CVkPunkt& corner, double width, double height, int sides)
{
    StcComposerCall& call = Record(StcComposerCall::Frame);
    call.corner = corner;
    call.width = width;
    call.height = height;
    call.flags = sides;
}

void CRecordingComposer::DrawTextBox(std::string_view text, const CVkPunkt& corner, double width, double height,
                                     std::uint32_t color, int horizontal, int vertical)
{
    StcComposerCall& call = Record(StcComposerCall::Text);
    call.text = text;
    call.corner = corner;
    call.width = width;
    call.height = height;
    call.color = color;
    call.flags = horizontal;
    call.vertical = vertical;
}

void CRecordingComposer::DrawMultilineText(const std::string& text, const CVkPunkt& corner, double width,
                                           double height, double spacing, std::uint32_t color, int line,
                                           int horizontal)
{
    // Record the one line that is drawn, as a text of its own, split as the page splits it.
    std::string shown = text;
    if (line > 0) {
        const std::vector<std::string_view> lines = SplitPrintedLines(text);
        shown = line <= static_cast<int>(lines.size()) ? std::string(lines[line - 1]) : std::string();
    }
    StcComposerCall& call = Record(StcComposerCall::MultilineText);
    call.text = shown;
    call.corner = corner;
    call.width = width;
    call.height = height;
    call.number = spacing;
    call.color = color;
    call.vertical = line;
    call.flags = horizontal;
}

// The picture and its clipping leave no trace in the log, only the place and size do.
void CRecordingComposer::DrawImage(const CDBImage* /*picture*/, const CVkPunkt& corner, double width,
                                   double height, double /*clipWidth*/, double /*clipHeight*/)
{
    StcComposerCall& call = Record(StcComposerCall::Image);
    call.corner = corner;
    call.width = width;
    call.height = height;
}
