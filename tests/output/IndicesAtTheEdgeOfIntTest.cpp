// Project files with one stored index at the edge of int, each opened, calculated ("Alles
// berechnen") and its whole protocol composed and printed: no message and no printed table shows
// a wrapped, negative number, and where a message names the index, or a printed table shows it,
// it stands as its true 1-based number. (The sanitizer build aborts on a signed overflow.) Each
// file is a sound sample (DamagedSample.h) with one index set and saved again.

#include "DamagedSample.h"

#include "geometry/StringTable.h"

#include <QRegularExpression>

#include <limits>

#include <gmock/gmock.h>

namespace {

constexpr int kLargest = std::numeric_limits<int>::max();

// The door's row of the printed table of openings, with the number of its wall axis.
std::string DoorRow(const std::string& axisNumber)
{
    return R"(^\s*1\s+)" + axisNumber + R"(\s+0\.100\s+0\.750\s+1\.000\s+2\.000\s+0\.000\s*$)";
}

struct StcCase
{
    const char* what;
    ESample sample;
    std::function<void(CDataBase&)> damage;
    std::vector<std::string> messages; // among the messages shown
    std::string printed;               // a line of the printed protocol
};

class IndicesAtTheEdgeOfIntTest : public CDamagedSampleTest
{
};

TEST_F(IndicesAtTheEdgeOfIntTest, AFileOpensCalculatesAndPrintsWithTheTrueNumbersOfItsIndices)
{
    const StcCase cases[] = {
        {"the sound building", ESample::Building, [](CDataBase&) {}, {}, DoorRow("1")},
        // The door on combined axis 2147483646 + 2 would leave int: the bundle leaves the core
        // out and names the axis 2147483649 of its opening 1.
        {"the lift core's first opening on axis 2147483646", ESample::Building,
         [](CDataBase& store) { SectionOf(store, "Aufzugskern").openings[0].axis = kLargest - 1; },
         {FormatText(2016, "Aufzugskern", 2147483647LL, 1), FormatText(2016, "EG-5.OG", 2147483649LL, 1)},
         DoorRow("2147483647")},
        // The core's first axis, combined axis 3, would start at point 2147483646 + 3.
        {"the lift core's first wall axis starting at point 2147483646", ESample::Building,
         [](CDataBase& store) { SectionOf(store, "Aufzugskern").axes[0].start = kLargest - 1; },
         {FormatText(2015, "Aufzugskern", GetText(2053), 1), FormatText(2015, "EG-5.OG", GetText(2053), 3)},
         R"(^\s*1\s+2147483647\s+2\s+0\.250\s+0\.000\s+0\.000\s*$)"},
        // Storeys 1 to 6, wall 2147483648, a = 1.
        {"a wall load of the building on wall 2147483647", ESample::Building,
         [](CDataBase& store) { Record<CDBLastfall>(store, "Wind").bundle.vertical[0].wall = kLargest; },
         {FormatText(2031, "Wind", 1, 2147483648LL)}, R"(^\s*1\s+.*\s1\s+6\s+2147483648\s+1\.000\s*$)"},
        // A load type is no index, but its row in the table of the components it uses is the
        // type + 1: a type beyond every row uses none, and the load case names the load.
        {"a wall load of the building of type 2147483647", ESample::Building,
         [](CDataBase& store) { Record<CDBLastfall>(store, "Wind").bundle.vertical[0].type = kLargest; },
         {FormatText(2060, "Wind", GetText(2055), 1)}, R"(^\s*1\s*$)"},
        // Stored as calculated, the wall is checked as the file opens.
        {"an opening on axis 2147483647", ESample::EveryClass,
         [](CDataBase& store) { SectionOf(store, "TQ 1").openings = {Door(kLargest)}; },
         {FormatText(2016, "TQ 1", 2147483648LL, 1)}, DoorRow("2147483648")},
        // The first point is then on no axis, which the check names first.
        {"an axis starting at point 2147483647", ESample::EveryClass,
         [](CDataBase& store) { SectionOf(store, "TQ 1").axes[0].start = kLargest; },
         {FormatText(2020, "TQ 1", 1)}, R"(^\s*1\s+2147483648\s+2\s+0\.250\s+0\.000\s+0\.000\s*$)"},
        // The load case fails on its bundle before its loads are placed; the table shows the load.
        {"a load on wall 2147483647", ESample::EveryClass,
         [](CDataBase& store) {
             Record<CDBLastfall>(store, "LF 1").bundle.vertical = {Vertical(0, 10.0, 0, 0, kLargest, 1.0)};
         },
         {}, R"(^\s*1\s+.*\s1\s+1\s+2147483648\s+1\.000\s*$)"},
        {"a combination entry naming record 2147483647", ESample::EveryClass,
         [](CDataBase& store) { Record<CDBLastkombi>(store, "LK 1").entries[0].ordinal = kLargest; },
         {FormatText(2035, "LK 1", 2147483648LL)}, R"(^\s*1\s+2147483648\s+1\.500\s*$)"},
        {"a bundle member naming record 2147483647", ESample::EveryClass,
         [](CDataBase& store) { Record<CDBQuerbuendel>(store, "QB 1").entries[1].ordinal = kLargest; },
         {FormatText(2028, "QB 1", 2147483648LL)}, R"(^\s*2\s+2147483648\s+2\.000\s+0\.000\s+90\.000\s*$)"},
    };
    // A whole number with a minus sign: no index, and no decimal, which always has its point.
    const QRegularExpression negativeWhole(QStringLiteral(R"((?<![\w.])-\d+(?![\d.]))"));
    for (const StcCase& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingMessages messages;
        StcProject project;
        CDataBase& store = project.store;
        ASSERT_TRUE(OpenDamaged(c.sample, c.damage, store));
        store.CalculateAll(true);
        const QString text = PrintedProtocol(store);
        ASSERT_FALSE(text.isEmpty());

        const std::vector<std::string> shown = messages.Texts();
        for (const std::string& message : shown)
            EXPECT_FALSE(QString::fromStdString(message).contains(negativeWhole)) << message;
        for (const std::string& expected : c.messages)
            EXPECT_THAT(shown, testing::Contains(expected));
        if (c.messages.empty() && c.sample == ESample::Building) {
            EXPECT_THAT(shown, testing::IsEmpty());
        }
        const QRegularExpressionMatch wrapped = negativeWhole.match(text);
        EXPECT_FALSE(wrapped.hasMatch()) << wrapped.captured().toStdString();
        EXPECT_TRUE(HasLine(text, QString::fromStdString(c.printed))) << c.printed << "\n" << text.toStdString();
    }
}

} // namespace
