#pragma once
// How a font lays out plain numbers: the advance of each of their characters and the kerning of
// each pair of them, in 64ths of a pixel, the units text is laid out in. Where the font kerns
// these pairs alone, wherever they stand, a number's advance is the sum of its characters' and
// of its pairs' to the last unit, and thousands of labels and cells need no layout of their own.

#include <QFontMetricsF>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class CNumberAdvances
{
public:
    static constexpr int UnitsPerPixel = 64;

    // The advances in the font of the metrics; none where a pair lays out otherwise in a longer
    // number.
    static std::optional<CNumberAdvances> Of(const QFontMetricsF& metrics);

    // The text's advance in units; -1 for a text with another character.
    int UnitsOf(QStringView text) const;
    int UnitsOf(std::string_view text) const;

private:
    static constexpr std::size_t Count = 15; // the characters of numbers

    template <class Text>
    int Sum(const Text& text) const;

    std::array<std::int8_t, 128> m_index{}; // each character's place, -1 for other characters
    std::array<int, Count> m_advances{};
    std::array<std::array<int, Count>, Count> m_kerning{}; // of the first character by the next
};
