// The whole program as a new user drives it: a three-storey building of an I-shaped core and a
// box with a door, typed into the tables; two load cases and a factored combination;
// "Alles berechnen"; an output protocol printed to PDF through the print dialog with a page
// range. The printed text holds the chapters and the values of the closed forms below; undo and
// redo of the last three steps, and saving and reopening the project, print the same text.

#include "InputTableTestSupport.h"

#include "PdfText.h"
#include "ScriptedPrintDialog.h"

#include "CGridView01.h"
#include "CGridViewList.h"
#include "CGrfFrame.h"
#include "PlatformServices.h"

#include "output/CContentGrid.h"
#include "output/CPrintDocPreview.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {

// The first data row of the tables with one heading row.
constexpr int kFirst = 2;
// The load tables and the columns of a load: its type, the point value, the line load at start
// and end, storey from or height x, storey to or lever y, wall or lever z, start and length.
constexpr int kVerticalLoads = 14;
constexpr int kHorizontalLoads = 15;
enum { kLoadType = 1, kValue, kStart, kEnd, kFromOrX, kToOrY, kWallOrZ, kA, kL };
// The chapter table's columns: the printed box, the entry's name, the page-break box.
constexpr int kPrintedBox = 1;
constexpr int kChapterName = 2;
constexpr int kPageBreakBox = 3;

// The box: centre-line sides b along y and h along z, walls t thick, and a door of width d in
// its first wall, from a along that wall, with a lintel of ideal thickness ti.
constexpr double kB = 4.0, kH = 2.0, kT = 0.25;
constexpr double kDoorA = 1.5, kDoorD = 1.0, kDoorTi = 0.2;

// The building: three storeys of 3 m.
constexpr double kStoreyHeight = 3.0;
constexpr int kStoreys = 3;
constexpr double kHeight = kStoreyHeight * kStoreys;
// The project's minimum division N: H / N is one storey, so the bar is cut at the storeys only.
constexpr int kDivision = kStoreys;

// The loads: Fy at the top and a uniform qy over the whole height in the first load case, both
// in the building's plane of symmetry z = 0; a torque Mx at the top in the second.
constexpr double kFy = 100.0, kQy = 5.0, kMx = 50.0;
constexpr double kFactor1 = 1.35, kFactor2 = 1.5;

// A number as the user types it.
QString Number(double value)
{
    return QString::number(value);
}

// A value as the protocol prints it.
QString Printed(double value)
{
    return QString::number(value, 'f', 3);
}

// The text from a heading to the next heading given (or to the end).
QString Between(const QString& text, const QString& from, const QString& to = {})
{
    const qsizetype start = text.indexOf(from);
    if (start < 0)
        return {};
    const qsizetype end = to.isEmpty() ? -1 : text.indexOf(to, start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

// The cells after the label on the first line that begins with it, or those of the line after a
// line that holds the label alone.
QStringList Cells(const QString& text, const QString& label, bool nextLine = false)
{
    // The label's words with any spacing between them, as the layout spreads them.
    QStringList words = label.split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words)
        word = QRegularExpression::escape(word);
    const QString pattern = nextLine ? R"(^\s*%1\s*$\n^(.*)$)" : R"(^\s*%1\s+(.*)$)";
    const QRegularExpressionMatch match =
        QRegularExpression(pattern.arg(words.join(R"(\s+)")), QRegularExpression::MultilineOption).match(text);
    return match.hasMatch() ? match.captured(1).split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts) : QStringList();
}

// The box's section values, for the centre-line model with the door's strip d t taken out of
// the first wall (z = 0, from y = a) and its lintel of ideal thickness ti in the cell's integral.
// The box alone, A0 = 2 (b + h) t, Iy0 = b t h^2/2 + t h^3/6, Iz0 = h t b^2/2 + t b^3/6; then
//   A = A0 - d t, and the net area is A too: the box's corners overlap nothing;
//   yS = (A0 b/2 - d t (a + d/2)) / A,  zS = A0 (h/2) / A;
//   Iy = Iy0 - d t (h/2)^2 - A (zS - h/2)^2;
//   Iz = Iz0 - t [(y - b/2)^3 / 3] from a to a + d - A (yS - b/2)^2;
//   Bredt's IT = 4 (b h)^2 / ((2 (b + h) - d) / t + d / ti).
struct StcBoxValues
{
    double A0 = 2 * (kB + kH) * kT;
    double A = A0 - kDoorD * kT;
    double yS = (A0 * kB / 2 - kDoorD * kT * (kDoorA + kDoorD / 2)) / A;
    double zS = A0 * (kH / 2) / A;
    double Iy = kB * kT * kH * kH / 2 + kT * kH * kH * kH / 6 - kDoorD * kT * (kH / 2) * (kH / 2) -
                A * (zS - kH / 2) * (zS - kH / 2);
    double Iz = kH * kT * kB * kB / 2 + kT * kB * kB * kB / 6 -
                kT * (std::pow(kDoorA + kDoorD - kB / 2, 3) - std::pow(kDoorA - kB / 2, 3)) / 3 -
                A * (yS - kB / 2) * (yS - kB / 2);
    double IT = 4 * (kB * kH) * (kB * kH) / ((2 * (kB + kH) - kDoorD) / kT + kDoorD / kDoorTi);
};

// The extremes of the internal forces at the clamp x = 0 of the cantilever of height H:
//   "Wind": Vy = Fy + qy H, Mz = Fy H + qy H^2 / 2;
//   "Torsion": MT = Mx all along the height; the clamp holds the section's warping, so the
//   twist rate and with it the St. Venant part vanish there and MTw = MT;
//   the combination: 1.35 times "Wind" plus 1.5 times "Torsion", force by force.
// Each maximum stands at the clamp, the lowest height where it is reached.
struct StcClampCase
{
    const char* chapter;
    const char* next;
    double Vy, Mz, MT;
};
const StcClampCase kClampCases[] = {
    {"5.2 Wind", "5.3 Torsion", kFy + kQy * kHeight, kFy * kHeight + kQy * kHeight * kHeight / 2, 0.0},
    {"5.3 Torsion", "6 Lastfallkombinationen", 0.0, 0.0, kMx},
    {"6.2 Bemessung", "6.2.4", kFactor1 * (kFy + kQy * kHeight),
     kFactor1 * (kFy * kHeight + kQy * kHeight * kHeight / 2), kFactor2 * kMx},
};

class EndToEndTest : public CInputTableTest
{
protected:
    void SetUp() override
    {
        m_previousDialog = SetPrintDialogService(&printDialog);
        ASSERT_TRUE(Start());
        Frame().resize(1400, 1000);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        CInputTableTest::TearDown();
        SetPrintDialogService(m_previousDialog);
    }

    // Runs a command of the main frame as its toolbar button does.
    void Command(int id)
    {
        Frame().UpdateCommands();
        QAction* action = Frame().GetCommand(id);
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

    // Types rows into the new row of a table.
    void TypeRows(int number, const std::vector<std::vector<QString>>& rows)
    {
        CGridView& table = Open(number);
        Click(table, table.NewRow(), 1);
        for (const auto& row : rows)
            Enter(row);
    }

    // Types over a cell of a folder's list, which the folder's selection shows.
    void TypeIntoList(int folder, int row, int column, const QString& text)
    {
        Select(folder);
        CGridView& list = Table(folder + 1);
        ASSERT_EQ(Pane().GetActiveTable(), &list);
        Click(list, row, column);
        Type(text);
        Key(Qt::Key_Return);
    }

    // Types a load into the new row of a load table: the type from its list, then each cell
    // the type uses, ended with Enter.
    void TypeLoad(int number, const QString& type, const std::vector<std::pair<int, QString>>& cells)
    {
        CGridView& table = Open(number);
        const int loads = table.DataRowCount();
        Choose(table, table.NewRow(), kLoadType, type);
        for (const auto& [column, text] : cells) {
            Click(table, table.NewRow(), column);
            Type(text);
            Key(Qt::Key_Return);
        }
        EXPECT_EQ(table.DataRowCount(), loads + 1) << type.toStdString();
    }

    // Prints the current protocol into a new PDF and returns its text.
    QString Print(const QString& name, int first, int last)
    {
        const QString path = dir.filePath(name);
        printDialog.ScriptPdf(path, first, last);
        Command(ID_PRINT_PROTOCOL);
        EXPECT_EQ(PdfPageCount(path), last - first + 1) << name.toStdString();
        return PdfPageText(path);
    }

    // The texts of a list's column below its heading.
    std::vector<QString> Column(const CGridView& list, int column) const
    {
        std::vector<QString> texts;
        for (int row = kFirst; row < list.GetModel().rowCount(); ++row)
            texts.push_back(Text(list, row, column));
        return texts;
    }

    // The first and the last page on which the preview's table of contents lists a row.
    std::pair<int, int> ContentsPages(const QString& row)
    {
        auto* preview = dynamic_cast<CPrintDocPreview*>(Frame().GetGraphicsPane()->GetPreview());
        EXPECT_NE(preview, nullptr);
        if (!preview)
            return {0, 0};
        const CContentModel& contents = preview->GetContentGrid().GetModel();
        std::pair<int, int> pages{0, 0};
        int page = 0;
        for (int r = 0; r < contents.rowCount(); ++r) {
            const QVariant pageText = contents.index(r, CContentModel::PageColumn).data();
            if (pageText.isValid())
                page = pageText.toInt();
            if (contents.index(r, CContentModel::ContentColumn).data().toString() == row) {
                pages.second = page;
                if (pages.first == 0)
                    pages.first = page;
            }
        }
        EXPECT_GT(pages.first, 0) << row.toStdString();
        return pages;
    }

    // The row of the chapter table that names an outline entry, the first one after the row
    // of another entry when that is given; the names stand indented by their level.
    int ChapterRow(const QString& entry, const QString& after = {})
    {
        const CGridView& table = Table(19);
        auto name = [&](int row) { return Text(table, row, kChapterName).trimmed().remove(QRegularExpression("^-")); };
        int row = kFirst;
        if (!after.isEmpty()) {
            while (row < table.GetModel().rowCount() && name(row) != after)
                ++row;
        }
        while (row < table.GetModel().rowCount() && name(row) != entry)
            ++row;
        EXPECT_LT(row, table.GetModel().rowCount()) << entry.toStdString();
        return row;
    }

    void ExpectProtocol(const QString& text);

    CScriptedPrintDialog printDialog;
    QTemporaryDir dir;

private:
    CPrintDialogService* m_previousDialog = nullptr;
};


} // namespace

void EndToEndTest::ExpectProtocol(const QString& text)
{
    // The chapters of the range in their order, with the numbers the outline gives them; the
    // internal-force diagrams of "Wind" are left out, so its tables move up.
    const QStringList headings = {"3.3 Kasten", "3.3.2 Eingabedaten", "3.3.3 Querschnittswerte", "4 Querschnittsbündel",
                                  "4.3 QB 1", "5 Lastfälle", "5.2 Wind", "5.2.3 Tabelle Schnittkräfte",
                                  "5.3 Torsion", "5.3.3 Grafik Schnittkräfte", "5.3.4 Tabelle Schnittkräfte",
                                  "6 Lastfallkombinationen", "6.2 Bemessung", "6.2.3 Tabelle Schnittkräfte"};
    qsizetype at = -1;
    for (const QString& heading : headings) {
        const QRegularExpressionMatch match =
            QRegularExpression("^" + QRegularExpression::escape(heading) + "$", QRegularExpression::MultilineOption)
                .match(text, at + 1);
        EXPECT_TRUE(match.hasMatch()) << heading.toStdString() << " after position " << at;
        if (match.hasMatch())
            at = match.capturedStart();
    }
    EXPECT_FALSE(Between(text, "5.2 Wind", "5.3 Torsion").contains("Grafik Schnittkräfte"));
    // Nothing from outside the range: neither the contents nor the shear stresses at the end.
    EXPECT_FALSE(text.contains("Inhaltsverzeichnis"));
    EXPECT_FALSE(text.contains("6.2.5 Tabelle Schubspannungen"));
    // "Lastfälle" begins its page right below the page header.
    EXPECT_TRUE(HasLine(text, R"(Berechnungsprotokoll\s*\n\s*5 Lastfälle$)"));

    // The box: its input as typed and its section values.
    const QString box = Between(text, "3.3 Kasten", "4 Querschnittsbündel");
    EXPECT_EQ(Cells(Between(box, "Tabelle Wandöffnungen:"), "1"),
              (QStringList{"1", "0.200", "1.500", "1.000", "2.000", "0.000"}));
    const StcBoxValues v;
    EXPECT_EQ(Cells(box, "Ax brutto [m^2]   Ax netto [m^2]", true), (QStringList{Printed(v.A), Printed(v.A)}));
    const QStringList torsion = Cells(box, "gesamt [m^4] offen [m^4] geschlossen [m^4]", true);
    ASSERT_EQ(torsion.size(), 3) << box.toStdString();
    EXPECT_EQ(torsion[2], Printed(v.IT)) << "the closed cell";
    EXPECT_EQ(Cells(box, "yS [m] zS [m]", true), (QStringList{Printed(v.yS), Printed(v.zS)}));
    const QStringList moments = Cells(Between(box, "(1. Normierung)"), "Azz (Iy) [m^4] Ayy (Iz) [m^4] Aww (Iw) [m^6]", true);
    ASSERT_EQ(moments.size(), 3) << box.toStdString();
    EXPECT_EQ(moments.mid(0, 2), (QStringList{Printed(v.Iy), Printed(v.Iz)}));

    // The clamp: each row is min, its height, max, its height.
    for (const StcClampCase& c : kClampCases) {
        SCOPED_TRACE(c.chapter);
        const QString forces = Between(Between(text, c.chapter, c.next), "Tabelle Schnittkräfte");
        const struct { const char* label; double max; } rows[] = {
            {"Vy [kN]", c.Vy}, {"Mz [kNm]", c.Mz}, {"MT [kNm]", c.MT}, {"MTw [kNm]", c.MT}};
        for (const auto& row : rows) {
            if (row.max == 0.0)
                continue;
            const QStringList cells = Cells(forces, row.label);
            ASSERT_EQ(cells.size(), 4) << row.label << "\n" << forces.toStdString();
            EXPECT_EQ(cells.mid(2), (QStringList{Printed(row.max), Printed(0.0)})) << row.label;
        }
    }
}

TEST_F(EndToEndTest, ABuildingTypedInTheTablesIsCalculatedPrintedSavedAndReopened)
{
    // The division that cuts the bar at the storeys only keeps the stress tables short; the
    // forces at the clamp do not depend on it.
    Select(0);
    CGridView& projectTable = Table(1);
    ASSERT_EQ(Pane().GetActiveTable(), &projectTable);
    Click(projectTable, CGridView01::MinimumDivisionRow, CGridView01::ValueColumn);
    Type(Number(kDivision));
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(projectTable, CGridView01::MinimumDivisionRow, CGridView01::ValueColumn), Number(kDivision));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{GetText(2021)}) << "every change of the project says so";
    messages.Clear();

    // The I-shaped core: flanges 3 m wide at z = -2 and z = 2, the web between them at y = 0,
    // all 0.3 thick; a wall point in the middle of each flange joins the web.
    AddThroughCommand(SectionFolder);
    TypeRows(7, {{"1", "-1,5", "-2"}, {"2", "0", "-2"}, {"3", "1,5", "-2"},
                 {"4", "-1,5", "2"}, {"5", "0", "2"}, {"6", "1,5", "2"}});
    TypeRows(8, {{"1", "2", "0,3"}, {"2", "3", "0,3"}, {"2", "5", "0,3"}, {"4", "5", "0,3"}, {"5", "6", "0,3"}});
    // The box counter-clockwise from (0, 0), its door in the middle of the first wall.
    AddThroughCommand(SectionFolder);
    TypeRows(7, {{"1", "0", "0"}, {"2", "4", "0"}, {"3", "4", "2"}, {"4", "0", "2"}});
    TypeRows(8, {{"1", "2", "0,25"}, {"2", "3", "0,25"}, {"3", "4", "0,25"}, {"4", "1", "0,25"}});
    TypeRows(9, {{"1", "0,2", "1,5", "1", "2", "0"}});
    TypeIntoList(SectionFolder, kFirst, CGridViewList::NameColumn, "Kern");
    TypeIntoList(SectionFolder, kFirst + 1, CGridViewList::NameColumn, "Kasten");

    // The bundle: the core at the origin, the box turned by 90 degrees so that its local y runs
    // along z, shifted to y from 6 to 8 and z from -2 to 2: the plan is symmetric about z = 0.
    AddThroughCommand(BundleFolder);
    TypeRows(11, {{"1", "0", "0", "0"}, {"2", "8", "-2", "90"}});
    TypeIntoList(BundleFolder, kFirst, CGridView03::HeightColumn, Number(kStoreyHeight));
    TypeIntoList(BundleFolder, kFirst, CGridView03::CountColumn, Number(kStoreys));

    // "Wind": Fy at the top and qy over the whole height (from 0, to the end), both in the
    // plane of symmetry z = 0; "Torsion": Mx at the top of the third storey.
    AddThroughCommand(LoadCaseFolder);
    TypeLoad(kHorizontalLoads, "Fy [kN]", {{kValue, Number(kFy)}, {kFromOrX, Number(kHeight)}, {kWallOrZ, "0"}});
    TypeLoad(kHorizontalLoads, "qy [kN\\m]",
             {{kStart, Number(kQy)}, {kEnd, Number(kQy)}, {kWallOrZ, "0"}, {kA, "0"}, {kL, "0"}});
    AddThroughCommand(LoadCaseFolder);
    TypeLoad(kVerticalLoads, "Mx [kNm]", {{kValue, Number(kMx)}, {kFromOrX, Number(kStoreys)}, {kToOrY, Number(kStoreys)}});
    TypeIntoList(LoadCaseFolder, kFirst, CGridViewList::NameColumn, "Wind");
    TypeIntoList(LoadCaseFolder, kFirst + 1, CGridViewList::NameColumn, "Torsion");

    // The combination's members are not calculated yet, which its table reports.
    AddThroughCommand(CombinationFolder);
    TypeRows(17, {{"1", "1,35"}, {"2", "1,5"}});
    EXPECT_FALSE(messages.Shown().empty());
    for (const std::string& text : messages.Texts())
        EXPECT_TRUE(text.starts_with("Fehler in der Lastfallkombination 'LK 1'!")) << text;
    messages.Clear();
    TypeIntoList(CombinationFolder, kFirst, CGridViewList::NameColumn, "Bemessung");

    Command(ID_CALCULATE_ALL);
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;
    ASSERT_EQ(Column(Table(2), CGridViewList::NameColumn + 1), (std::vector<QString>{"OK", "OK"}));

    // The protocol: the internal-force diagrams of "Wind" left out, "Lastfälle" on a new page.
    AddThroughCommand(ProtocolFolder);
    const int protocol = Store().GetCurrentIndex();
    const int lastfaellePage = ContentsPages("5 Lastfälle").first;
    CGridView& chapters = Open(19);
    Click(chapters, ChapterRow("Grafik Schnittkräfte", "Wind"), kPrintedBox);
    Click(chapters, ChapterRow("Lastfälle"), kPageBreakBox);
    EXPECT_EQ(ContentsPages("5 Lastfälle").first, lastfaellePage + 1) << "the page break moves the chapter on";

    // From the box's chapter to the combination's internal forces, as the contents list them.
    const int first = ContentsPages("3.3 Kasten").first;
    const int last = ContentsPages("6.2.3 Tabelle Schnittkräfte").second;
    ASSERT_GT(first, 1) << "the range leaves the contents out";
    ASSERT_LT(first, last);
    const QString printed = Print("erster.pdf", first, last);
    ExpectProtocol(printed);

    // The last three steps (the protocol, its chapter and its page break) undone and redone.
    for (int step = 0; step < 3; ++step)
        Command(ID_UNDO);
    EXPECT_EQ(TreeTexts().back(), "  Ausgabeprotokolle") << "the protocol is gone";
    for (int step = 0; step < 3; ++step)
        Command(ID_REDO);
    EXPECT_EQ(TreeTexts().back(), "    AP 1");
    Select(protocol);
    EXPECT_EQ(Print("wiederhergestellt.pdf", first, last), printed);

    // Saved, reopened and printed again.
    const QString project = dir.filePath("hochhaus.tvd");
    fileDialogs.ScriptPaths({project});
    Command(ID_FILE_SAVE);
    Command(ID_FILE_NEW);
    fileDialogs.ScriptPaths({project});
    Command(ID_FILE_OPEN);
    ASSERT_EQ(Frame().windowTitle(), QStringLiteral("hochhaus.tvd - tarvel"));
    Select(protocol);
    EXPECT_EQ(Print("wieder_geoeffnet.pdf", first, last), printed);
    EXPECT_TRUE(messages.Shown().empty()) << messages.Shown().front().text;

    QApplication::processEvents();
    EXPECT_TRUE(Frame().grab().save(QStringLiteral(TARVEL_BUILD_DIR "/tarvel_end_to_end.png")));
}
