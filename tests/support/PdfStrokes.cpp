#include "PdfStrokes.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr double MmPerPoint = 25.4 / 72.0;

// A PDF transformation [a b c d e f]: x' = a x + c y + e, y' = b x + d y + f.
struct StcMatrix
{
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

    // This matrix applied first, then the other, as "cm" puts a matrix before the current one.
    StcMatrix Then(const StcMatrix& o) const
    {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c,
                c * o.b + d * o.d, e * o.a + f * o.c + o.e, e * o.b + f * o.d + o.f};
    }
    // How much a width grows: the square root of the area scale, exact for an even scale.
    double WidthScale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

// The zlib stream of a FlateDecode filter inflated. qUncompress takes the inflated size in four
// bytes, big-endian, in front of the stream; a guess that is short only makes it grow its buffer.
QByteArray Inflate(const QByteArray& deflated)
{
    QByteArray framed(4, '\0');
    qToBigEndian(static_cast<quint32>(deflated.size()) * 8 + 1024, framed.data());
    return qUncompress(framed + deflated);
}

// The objects of the file: the offset of each "n 0 obj" by its number. The file is read as
// Latin-1, so that offsets in the text are offsets in the bytes.
QHash<int, qsizetype> FindObjects(const QString& file)
{
    static const QRegularExpression object(QStringLiteral(R"((?<![0-9])(\d+) 0 obj\b)"));
    QHash<int, qsizetype> offsets;
    for (auto it = object.globalMatch(file); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        offsets.insert(match.captured(1).toInt(), match.capturedEnd());
    }
    return offsets;
}

// The data of the stream object at the offset, inflated when it is compressed.
std::optional<QByteArray> StreamData(const QByteArray& bytes, const QString& file,
                                     const QHash<int, qsizetype>& objects, qsizetype offset)
{
    static const QRegularExpression streamStart(QStringLiteral(R"(\bstream\r?\n)"));
    static const QRegularExpression length(QStringLiteral(R"(/Length\s+(\d+)(\s+0\s+R)?)"));
    static const QRegularExpression number(QStringLiteral(R"(^\s*(\d+))"));
    const QRegularExpressionMatch start = streamStart.match(file, offset);
    if (!start.hasMatch())
        return std::nullopt;
    const QString dictionary = file.mid(offset, start.capturedStart() - offset);
    const QRegularExpressionMatch size = length.match(dictionary);
    if (!size.hasMatch())
        return std::nullopt;
    qsizetype count = size.captured(1).toLongLong();
    if (size.hasCaptured(2)) {
        const auto found = objects.constFind(size.captured(1).toInt());
        if (found == objects.cend())
            return std::nullopt;
        count = number.match(file.mid(*found, 32)).captured(1).toLongLong();
    }
    const QByteArray data = bytes.mid(start.capturedEnd(), count);
    if (!dictionary.contains(QStringLiteral("/FlateDecode")))
        return data;
    const QByteArray inflated = Inflate(data);
    if (inflated.isEmpty() && !data.isEmpty())
        return std::nullopt;
    return inflated;
}

bool IsWhite(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool IsDelimiter(char c)
{
    return std::strchr("()<>[]{}/%", c) != nullptr;
}

// Walks a content stream's operators, keeping the line width and the transformation through
// q and Q, and notes the width of every stroke.
void ReadStrokes(const QByteArray& content, int page, std::vector<StcPdfStroke>& strokes)
{
    struct StcState
    {
        StcMatrix ctm;
        double width = 1.0; // the PDF's initial line width
        std::vector<double> dashes; // the dash array in user space; empty: solid
    };
    std::vector<StcState> saved;
    StcState state;
    std::vector<double> numbers; // the numeric operands since the last operator
    const char* p = content.constData();
    const char* const end = p + content.size();
    while (p < end) {
        const char c = *p;
        if (IsWhite(c)) {
            ++p;
        } else if (c == '%') {
            while (p < end && *p != '\n' && *p != '\r')
                ++p;
        } else if (c == '(') {
            // A string, with nested parentheses and escapes.
            int depth = 0;
            for (; p < end; ++p) {
                if (*p == '\\')
                    ++p;
                else if (*p == '(')
                    ++depth;
                else if (*p == ')' && --depth == 0)
                    break;
            }
            ++p;
        } else if (c == '<' && p + 1 < end && p[1] == '<') {
            p += 2; // a dictionary
        } else if (c == '<') {
            p = std::find(p, end, '>') + 1; // a hex string
        } else if (IsDelimiter(c)) {
            ++p; // a name's slash, an array's or dictionary's bracket
            if (c == '/') {
                while (p < end && !IsWhite(*p) && !IsDelimiter(*p))
                    ++p;
            }
        } else {
            const char* const from = p;
            while (p < end && !IsWhite(*p) && !IsDelimiter(*p))
                ++p;
            const QByteArray token(from, p - from);
            bool isNumber = false;
            const double value = token.toDouble(&isNumber);
            if (isNumber) {
                numbers.push_back(value);
                continue;
            }
            if (token == "q") {
                saved.push_back(state);
            } else if (token == "Q") {
                if (!saved.empty()) {
                    state = saved.back();
                    saved.pop_back();
                }
            } else if (token == "cm" && numbers.size() >= 6) {
                const double* m = numbers.data() + numbers.size() - 6;
                state.ctm = StcMatrix{m[0], m[1], m[2], m[3], m[4], m[5]}.Then(state.ctm);
            } else if (token == "w" && !numbers.empty()) {
                state.width = numbers.back();
            } else if (token == "d" && !numbers.empty()) {
                // The operands are the array's lengths and then the phase.
                state.dashes.assign(numbers.begin(), numbers.end() - 1);
            } else if (token == "S" || token == "s" || token == "B" || token == "B*" || token == "b" ||
                       token == "b*") {
                const double mmPerUnit = state.ctm.WidthScale() * MmPerPoint;
                StcPdfStroke& stroke = strokes.emplace_back();
                stroke.page = page;
                stroke.widthMm = state.width * mmPerUnit;
                for (const double length : state.dashes)
                    stroke.dashesMm.push_back(length * mmPerUnit);
            }
            numbers.clear();
        }
    }
}

} // namespace

std::vector<StcPdfStroke> PdfStrokes(const QString& pdf)
{
    QFile in(pdf);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = in.readAll();
    const QString file = QString::fromLatin1(bytes);
    const QHash<int, qsizetype> objects = FindObjects(file);
    // The page objects in the order they are written, which is the order of the pages.
    static const QRegularExpression pageObject(QStringLiteral(R"(/Type\s*/Page\b[^>]*?/Contents\s+(\d+)\s+0\s+R)"));
    std::vector<StcPdfStroke> strokes;
    int page = 0;
    for (auto it = pageObject.globalMatch(file); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        ++page;
        const auto found = objects.constFind(match.captured(1).toInt());
        if (found == objects.cend())
            return {};
        const std::optional<QByteArray> content = StreamData(bytes, file, objects, *found);
        if (!content)
            return {};
        ReadStrokes(*content, page, strokes);
    }
    return strokes;
}
