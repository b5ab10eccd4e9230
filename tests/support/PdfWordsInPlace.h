#pragma once
// Comparing the words of two printed PDF files, for tests of printed pages. Only test programs
// that link GoogleTest include it.

#include "PdfText.h"

#include <gtest/gtest.h>

#include <vector>

// The same words on the same pages, in the same order, each within 0.01 mm of its place in the
// expected words scaled by the factor from the page's upper-left corner.
inline void ExpectWordsInPlace(const std::vector<StcPdfWord>& expected, const std::vector<StcPdfWord>& words,
                               double scale = 1.0)
{
    ASSERT_EQ(words.size(), expected.size());
    constexpr double ToleranceMm = 0.01;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const StcPdfWord& a = expected[k];
        const StcPdfWord& b = words[k];
        ASSERT_EQ(b.page, a.page) << k;
        ASSERT_EQ(b.text, a.text) << "page " << a.page;
        EXPECT_NEAR(b.xMin, a.xMin * scale, ToleranceMm) << a.text.toStdString() << " on page " << a.page;
        EXPECT_NEAR(b.yMin, a.yMin * scale, ToleranceMm) << a.text.toStdString() << " on page " << a.page;
        EXPECT_NEAR(b.xMax, a.xMax * scale, ToleranceMm) << a.text.toStdString() << " on page " << a.page;
        EXPECT_NEAR(b.yMax, a.yMax * scale, ToleranceMm) << a.text.toStdString() << " on page " << a.page;
    }
}
