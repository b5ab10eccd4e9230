// The model's marks of the cells the user edited: a table reads back only those, so a mark
// must come from the user's change of a text alone and go with the next fill or with its row.

#include "CGridModel.h"

#include <gtest/gtest.h>

namespace {

constexpr int kRows = 4;
constexpr int kColumns = 3;
constexpr int kLastRow = kRows - 1;

class CGridModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.SetColumnCount(kColumns);
        model.SetRowCount(kRows);
        for (int row = 0; row < kRows; ++row) {
            model.SetState(row, 1, ECellKind::Edit, true);
            model.SetText(row, 1, QStringLiteral("0.250")); // as the table fills it
        }
    }

    bool Edit(int row, int column, const QString& text) { return model.setData(model.index(row, column), text); }

    CGridModel model;
};

TEST_F(CGridModelTest, ACellIsEditedFromTheUsersChangeOfItsTextUntilTheMarksAreCleared)
{
    EXPECT_FALSE(model.IsEdited(1, 1)) << "the table's own text";
    EXPECT_TRUE(Edit(1, 1, QStringLiteral("0.250")));
    EXPECT_FALSE(model.IsEdited(1, 1)) << "the text it held, typed again";
    EXPECT_FALSE(Edit(1, 2, QStringLiteral("7")));
    EXPECT_FALSE(model.IsEdited(1, 2)) << "a read-only cell takes no edit";

    EXPECT_TRUE(Edit(1, 1, QStringLiteral("0.3")));
    EXPECT_TRUE(Edit(2, 1, QStringLiteral("0.4")));
    EXPECT_TRUE(model.IsEdited(1, 1));
    EXPECT_TRUE(model.IsEdited(2, 1));
    EXPECT_FALSE(model.IsEdited(0, 1)) << "only the cells edited";
    model.SetText(2, 1, QStringLiteral("0.5"));
    EXPECT_TRUE(model.IsEdited(2, 1)) << "the table's text leaves the mark";

    model.ClearEdits();
    for (int row = 0; row < kRows; ++row)
        EXPECT_FALSE(model.IsEdited(row, 1)) << row;
    EXPECT_TRUE(Edit(1, 1, QStringLiteral("0.6")));
    EXPECT_TRUE(model.IsEdited(1, 1)) << "marked again after the fill";
}

TEST_F(CGridModelTest, ARemovedRowTakesItsMarkAlong)
{
    EXPECT_TRUE(Edit(kLastRow, 1, QStringLiteral("0.3")));
    model.SetRowCount(kLastRow);
    model.SetRowCount(kRows);
    EXPECT_FALSE(model.IsEdited(kLastRow, 1)) << "the row that took its place";

    model.SetState(kLastRow, 1, ECellKind::Edit, true);
    EXPECT_TRUE(Edit(kLastRow, 1, QStringLiteral("0.3")));
    model.SetRowCount(kLastRow);
    model.ClearEdits(); // with the edited row gone
    EXPECT_TRUE(Edit(1, 1, QStringLiteral("0.3")));
    model.SetColumnCount(kColumns + 1);
    EXPECT_FALSE(model.IsEdited(1, 1)) << "the cells laid out anew";
}

} // namespace
