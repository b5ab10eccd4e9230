/*
 * Measures each number character and each pair of them once, then adds up whole numbers from those
 * tables instead of laying them out. Of fills the tables and tests them against real layouts
 * before handing them out; both UnitsOf overloads share Sum.
 */
#include "NumberAdvances.h"

#include <cmath>
#include <span>

namespace {

// The characters of the numbers that tables and drawings show.
constexpr QStringView NumberCharacters = u"0123456789.,-+ ";

int Units(qreal advance)
{
    return static_cast<int>(std::lround(advance * CNumberAdvances::UnitsPerPixel));
}

} // namespace

std::optional<CNumberAdvances> CNumberAdvances::Of(const QFontMetricsF& metrics)
{
    static_assert(NumberCharacters.size() == Count);
    CNumberAdvances result;
    // Zero is the place of the character 0, so unknown characters need -1.
    result.m_index.fill(-1);
    for (std::size_t k = 0; k < Count; ++k) {
        const QChar c = NumberCharacters[static_cast<qsizetype>(k)];
        result.m_index[c.unicode()] = static_cast<std::int8_t>(k);
        result.m_advances[k] = Units(metrics.horizontalAdvance(c));
    }
    for (std::size_t a = 0; a < Count; ++a) {
        for (std::size_t b = 0; b < Count; ++b) {
            const QString pair = QString(NumberCharacters[static_cast<qsizetype>(a)]) + NumberCharacters[static_cast<qsizetype>(b)];
            // With advances of 480 and 440 units and a pair measuring 900, the kerning is -20.
            result.m_kerning[a][b] = Units(metrics.horizontalAdvance(pair)) - result.m_advances[a] - result.m_advances[b];
        }
    }
    // Every pair once more amid the others: each character between all the others in turn.
    for (const QChar c : NumberCharacters) {
        // For 0 the line begins 0001020, so it holds each pair with 0 in both orders, 31
        // characters in all.
        QString line(c);
        for (const QChar other : NumberCharacters)
            line += QString(other) + c;
        // A single unit of difference refuses the font.
        if (Units(metrics.horizontalAdvance(line)) != result.UnitsOf(line))
            return std::nullopt;
    }
    return result;
}

template <class Text>
int CNumberAdvances::Sum(const Text& text) const
{
    int sum = 0;
    int previous = -1;
    for (const auto c : text) {
        const auto code = static_cast<std::size_t>(c);
        // The bounds test comes first, as the table covers codes 0 to 127 only. An empty text
        // never gets here and yields 0, not -1.
        const int k = code < m_index.size() ? m_index[code] : -1;
        if (k < 0)
            return -1;
        sum += m_advances[static_cast<std::size_t>(k)];
        if (previous >= 0)
            sum += m_kerning[static_cast<std::size_t>(previous)][static_cast<std::size_t>(k)];
        previous = k;
    }
    return sum;
}

int CNumberAdvances::UnitsOf(QStringView text) const
{
    return Sum(std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
}

int CNumberAdvances::UnitsOf(std::string_view text) const
{
    // A byte of a character beyond ASCII is no number character either.
    return Sum(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}
