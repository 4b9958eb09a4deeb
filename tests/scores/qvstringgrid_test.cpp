// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/qvstringgrid.h"

#include "base/error.h"
#include "tests/common/printqstring.h"
#include "tests/scores/scoredialog_testsupport.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <optional>

// Lets Google Test print a QRect as "x,y wxh" in failure messages.
inline void PrintTo(const QRect &rect, std::ostream *os)
{
    *os << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace {

// Cells takes the column first and the row second, the reverse of QTableWidget's own item(row,
// col).
QStringList rowTexts(const TQVStringGrid &grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid.columnCount(); ++col)
        texts << grid.Cells(col, row);
    return texts;
}

// A small grid as the score dialog sets it up: one header row, whole-row selection, a
// uniform row height.
class QVStringGridTest : public ::testing::Test {
protected:
    // The grid has one header row and three data rows, with column widths adding up to 220 inside
    // a 240-pixel widget. Scroll bars are off, so cell positions stay fixed for the pixel checks.
    // Showing the grid and waiting for exposure lets the viewport grabs below hold real paint.
    void SetUp() override
    {
        FGrid.setColumnCount(3);
        FGrid.setRowCount(4);
        FGrid.SetColWidth(0, 40);
        FGrid.SetColWidth(1, 60);
        FGrid.SetColWidth(2, 120);
        FGrid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FGrid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FGrid.resize(240, 110);
        for (int col = 0; col < 3; ++col)
            FGrid.SetCells(col, 0, QStringLiteral("Head%1").arg(col));
        FGrid.SetCells(0, 1, QStringLiteral("1"));
        FGrid.SetCells(1, 1, QStringLiteral("WWWW"));
        FGrid.SetCells(2, 1, QStringLiteral("True"));
        FGrid.SetCells(2, 2, QStringLiteral("False"));
        FGrid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FGrid));
    }

    QColor pixel(const QImage &image, QPoint at) const { return image.pixelColor(at); }
    // The grab covers the viewport only, so its pixel coordinates line up with CellRect.
    QImage shot() { return FGrid.viewport()->grab().toImage(); }

    // Whether some pixel of the rectangle has exactly that colour.
    static bool holds(const QImage &image, const QRect &rect, const QColor &color)
    {
        // Both bounds are inclusive because QRect's right() and bottom() name the last pixel
        // inside the rectangle.
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixelColor(x, y) == color)
                    return true;
        return false;
    }

    // The final argument is the click delay in milliseconds given to QTest::mouseClick.
    void click(QPoint at) { QTest::mouseClick(FGrid.viewport(), Qt::LeftButton, {}, at, 200); }

    QRect checkBoxOf(int col, int row) const
    {
        // The box takes its size from the current style's indicator metrics, so the tests aim at
        // the box that the active style sizes.
        const QSize box(FGrid.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &FGrid),
                        FGrid.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &FGrid));
        return CheckBoxRect(FGrid.CellRect(col, row), box);
    }

    TQVStringGrid FGrid;
};

} // namespace

// Worked against an 84x18 cell at 100,40. The header item grows one pixel right and down, and when
// its flag is true it also grows one pixel left. Data text starts 4 pixels in (104, width 80), or
// 24 pixels in when the flag is true (124, width 60). The box sits 4 pixels in; its vertical
// offset is (18-13)/2 = 2 for a 13-pixel box and (18-16)/2 = 1 for a 16-pixel one.
TEST(QVStringGridGeometry, PartsOfACellLieWhereTheGridDrawsThem)
{
    const QRect cell(100, 40, 84, 18);
    EXPECT_EQ(HeaderItemRect(cell, false), QRect(100, 40, 85, 19));
    EXPECT_EQ(HeaderItemRect(cell, true), QRect(99, 40, 86, 19));
    EXPECT_EQ(HeaderTextRect(QRect(99, 40, 86, 19)), QRect(103, 40, 81, 18));
    EXPECT_EQ(DataTextRect(cell, false), QRect(104, 40, 80, 18));
    EXPECT_EQ(DataTextRect(cell, true), QRect(124, 40, 60, 18));
    // The spare height is halved toward zero.
    EXPECT_EQ(CheckBoxRect(cell, QSize(13, 13)), QRect(104, 42, 13, 13));
    EXPECT_EQ(CheckBoxRect(cell, QSize(16, 16)), QRect(104, 41, 16, 16));
}

TEST(QVStringGridCreation, GivesRowsOf18PixelsTwoRowsAndNoBooleanColumn)
{
    // A fresh grid has a header and one data row. Each row's height is the default 18 plus the
    // grid line width.
    TQVStringGrid grid;
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.DefaultRowHeight(), 18);
    EXPECT_EQ(grid.rowHeight(1), 18 + TQVStringGrid::GridLineWidth);
    EXPECT_TRUE(grid.BooleanCols().isEmpty());
    EXPECT_EQ(grid.FixedRows(), 1);
}

TEST_F(QVStringGridTest, RowsAreInsertedRemovedAndClearedAsInAStringGrid)
{
    // The inserted row pushes the old rows 1 and 2 down to rows 2 and 3.
    FGrid.InsertRow(1);
    ASSERT_EQ(FGrid.rowCount(), 5);
    EXPECT_EQ(rowTexts(FGrid, 1), QStringList({"", "", ""}));
    EXPECT_EQ(rowTexts(FGrid, 2), QStringList({"1", "WWWW", "True"}));
    EXPECT_EQ(rowTexts(FGrid, 3), QStringList({"", "", "False"}));
    // The new row is a data row like the others; the header is never selectable.
    EXPECT_TRUE(FGrid.item(1, 0)->flags().testFlag(Qt::ItemIsSelectable));
    EXPECT_FALSE(FGrid.item(0, 0)->flags().testFlag(Qt::ItemIsSelectable));

    FGrid.RemoveRow(1);
    ASSERT_EQ(FGrid.rowCount(), 4);
    EXPECT_EQ(rowTexts(FGrid, 1), QStringList({"1", "WWWW", "True"}));

    // Clear empties the header texts too, as the loop from row 0 shows.
    FGrid.Clear();
    for (int row = 0; row < FGrid.rowCount(); ++row)
        EXPECT_EQ(rowTexts(FGrid, row), QStringList({"", "", ""})) << row;

    // On a grid with a single row, RemoveRow leaves that row in place, so the grid never ends up
    // with no rows.
    TQVStringGrid single;
    single.setColumnCount(1);
    single.setRowCount(1);
    single.RemoveRow(0);
    EXPECT_EQ(single.rowCount(), 1);
}

TEST_F(QVStringGridTest, CellsOutOfRangeRaiseErrors)
{
    EXPECT_THROW(FGrid.Cells(3, 0), MorvaneError);
    EXPECT_THROW(FGrid.SetCells(0, 4, QStringLiteral("x")), MorvaneError);
    EXPECT_THROW(FGrid.InsertRow(5), MorvaneError);
    EXPECT_THROW(FGrid.RemoveRow(-1), MorvaneError);
    EXPECT_THROW(FGrid.SetRow(0), MorvaneError); // the header is not selectable
}

TEST_F(QVStringGridTest, BooleanColumnsAreNamedByNumberAndCheckedOnlyByTrue)
{
    // Boolean columns are named by their decimal column numbers as strings, and the same list is
    // readable through the BooleanCols property. Only the exact text "True" counts as checked;
    // case, a leading space or an empty cell all read as unchecked.
    FGrid.SetBooleanCols({QStringLiteral("2")});
    EXPECT_FALSE(FGrid.IsBooleanCol(0));
    EXPECT_TRUE(FGrid.IsBooleanCol(2));
    EXPECT_EQ(FGrid.property("BooleanCols").toStringList(), QStringList({"2"}));
    EXPECT_TRUE(FGrid.IsCellChecked(2, 1));
    for (const char *text : {"False", "true", "TRUE", " True", ""}) {
        FGrid.SetCells(2, 2, QString::fromLatin1(text));
        EXPECT_FALSE(FGrid.IsCellChecked(2, 2)) << text;
    }
}

TEST_F(QVStringGridTest, SelectedRowIsDrawnInTheSelectedColoursAndOthersInTheListViewColour)
{
    // The same checks run once under the native look and once under the test style. Each run
    // selects row 1 and repaints, then samples the cell fill three pixels in from the right edge
    // and searches the text areas for the element text colours.
    const auto check = [&](const char *look) {
        SCOPED_TRACE(look);
        const TCustomStyle &style = TStyleManager::ActiveStyle();
        FGrid.SetRow(1);
        FGrid.viewport()->repaint();
        const QImage image = shot();
        const QRect selected = FGrid.CellRect(2, 1);
        const QRect other = FGrid.CellRect(2, 2);
        const QPoint clear(-3, 0); // near the right edge, away from the text
        EXPECT_EQ(pixel(image, QPoint(selected.right(), selected.center().y()) + clear),
                  style.GetStyleColor(TStyleColor::scSelectedCell));
        EXPECT_EQ(pixel(image, QPoint(other.right(), other.center().y()) + clear),
                  style.GetStyleColor(TStyleColor::scListView));
        const QRect emptyRow = FGrid.CellRect(1, 3);
        EXPECT_EQ(pixel(image, emptyRow.center()), style.GetStyleColor(TStyleColor::scListView));
        // The texts take the element colours.
        EXPECT_TRUE(holds(image, DataTextRect(FGrid.CellRect(1, 1), false),
                          style.ElementTextColor(TStyleFont::tgCellSelected)));
        EXPECT_TRUE(holds(image, DataTextRect(other, false), style.ElementTextColor(TStyleFont::tgCellNormal)));
        EXPECT_TRUE(holds(image, FGrid.CellRect(1, 0), style.ElementTextColor(TStyleFont::thHeaderItemNormal)));
        return image;
    };

    check("Windows");
    // The test style stays active while this const object lives, which is through the second check
    // and the checks below it.
    const TActiveStyle custom(GridTestStyle());
    const QImage image = check("Grid Test");
    // Below the last row the grid shows the style's edit colour.
    const QRect last = FGrid.CellRect(0, 3);
    // Makes sure the sampled point three pixels below the last row still lies inside the viewport.
    ASSERT_LT(last.bottom() + 3, FGrid.viewport()->height());
    EXPECT_EQ(pixel(image, QPoint(last.center().x(), last.bottom() + 3)), QColor(0x203040));
    // The style gives its header text colour, and no other element uses it.
    EXPECT_FALSE(holds(image, FGrid.CellRect(1, 1), QColor(0xf0e000)));
}

TEST_F(QVStringGridTest, ClickingInsideACheckBoxTogglesItAndElsewhereChangesNothing)
{
    FGrid.SetBooleanCols({QStringLiteral("2")});
    const QRect box = checkBoxOf(2, 1);
    // A click counts as on the box when it falls within m pixels of either side. The cases below
    // land exactly on the margin and one pixel past it.
    const int m = TQVStringGrid::CheckBoxClickMargin;
    const QPoint middle(0, box.center().y());
    const struct {
        const char *where;
        QPoint at;
        bool toggles;
    } cases[] = {
        {"the box's centre", box.center(), true},
        {"within the margin left of it", QPoint(box.left() - m, 0) + middle, true},
        {"within the margin right of it", QPoint(box.right() + m, 0) + middle, true},
        {"just past the left margin", QPoint(box.left() - m - 1, 0) + middle, false},
        {"just past the right margin", QPoint(box.right() + m + 1, 0) + middle, false},
        {"the text", QPoint(FGrid.CellRect(2, 1).left() + 40, 0) + middle, false},
    };
    for (const auto &c : cases) {
        for (const char *start : {"True", "False", "maybe"}) {
            FGrid.SetCells(2, 1, QString::fromLatin1(start));
            click(c.at);
            // A toggle turns "True" into "False" and any other text, such as "maybe", into "True".
            // A click that misses the box leaves the text as it was.
            const QString expected = !c.toggles ? QString::fromLatin1(start)
                                     : QString::fromLatin1(start) == QLatin1String("True") ? QStringLiteral("False")
                                                                                           : QStringLiteral("True");
            EXPECT_EQ(FGrid.Cells(2, 1), expected) << c.where << ", from " << start;
        }
    }

    // The header's box column is never toggled.
    click(CheckBoxRect(FGrid.CellRect(2, 0), box.size()).center());
    EXPECT_EQ(FGrid.Cells(2, 0), QStringLiteral("Head2"));
}

TEST_F(QVStringGridTest, NeitherMouseNorKeysSelectTheHeader)
{
    // Starting from row 2, a click on the header must not move the selection. Each key below then
    // moves toward the top, and the first Up reaches row 1. The later keys, including Home and
    // Ctrl+Home, must leave row 1 selected and keep exactly one row selected.
    FGrid.SetRow(2);
    click(FGrid.CellRect(1, 0).center());
    EXPECT_EQ(FGrid.Row(), 2);
    FGrid.setFocus();
    const QKeyCombination upwards[] = {QKeyCombination(Qt::Key_Up), QKeyCombination(Qt::Key_Up),
                                       QKeyCombination(Qt::Key_PageUp), QKeyCombination(Qt::Key_Home),
                                       Qt::ControlModifier | Qt::Key_Home};
    for (const QKeyCombination keys : upwards) {
        QTest::keyClick(&FGrid, keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(FGrid.Row(), 1) << keys.toCombined();
        EXPECT_EQ(FGrid.selectionModel()->selectedRows().size(), 1);
    }
}

TEST_F(QVStringGridTest, OnlyDataCellsWithoutCheckBoxesPassTheClickOn)
{
    // Of the four clicks only the first, on a plain data cell, emits cellClick. The last click
    // hits the middle of a boolean column's cell, away from its box, and still emits nothing.
    FGrid.SetBooleanCols({QStringLiteral("2")});
    QList<QPoint> clicks;
    QObject::connect(&FGrid, &TQVStringGrid::cellClick, [&](int col, int row) { clicks << QPoint(col, row); });
    click(FGrid.CellRect(1, 2).center());
    click(FGrid.CellRect(1, 0).center()); // the header is no cell of the selection
    click(checkBoxOf(2, 1).center());
    click(FGrid.CellRect(2, 1).center());
    EXPECT_EQ(clicks, QList<QPoint>({QPoint(1, 2)}));
}

TEST_F(QVStringGridTest, AClickArrivingWhileOneIsHandledIsIgnored)
{
    FGrid.SetBooleanCols({QStringLiteral("2")});
    int notified = 0;
    // The handler calls Click again from inside the notification, which would recurse at most
    // twice more. The count staying at 1 shows that nested clicks are dropped while the first is
    // still being handled.
    QObject::connect(&FGrid, &TQVStringGrid::cellClick, [&] {
        if (++notified < 3)
            FGrid.Click();
    });
    click(FGrid.CellRect(0, 1).center());
    EXPECT_EQ(notified, 1);

    // A toggle that would start another one stays a single toggle.
    int changes = 0;
    QObject::connect(&FGrid, &QTableWidget::cellChanged, [&](int row, int col) {
        if (row == 1 && col == 2 && ++changes < 3)
            FGrid.Click();
    });
    FGrid.SetCells(2, 1, QStringLiteral("True"));
    // Resetting the count after SetCells discards any change notification caused by setting the
    // start value.
    changes = 0;
    click(checkBoxOf(2, 1).center());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(FGrid.Cells(2, 1), QStringLiteral("False"));
}

// The header row shows a divider between its cells under every shipped style, as under the
// native look: the pixel column between two header cells stands out from the header's fill at
// least as much as under the native look.
TEST_F(QVStringGridTest, TheHeaderShowsItsDividersUnderEveryShippedStyle)
{
    // The empty entry stands for the native look, and every .vsf file in the source tree's Styles
    // folder is added after it. The assertion requires at least one shipped style.
    QStringList looks{QString()};
    for (const QString &file : QDir(QStringLiteral(MORVANE_SOURCE_DIR "/Styles")).entryList({QStringLiteral("*.vsf")}))
        looks << QStringLiteral(MORVANE_SOURCE_DIR "/Styles/") + file;
    ASSERT_GE(looks.size(), 2);
    for (const QString &look : looks) {
        SCOPED_TRACE(look.isEmpty() ? std::string("Windows") : look.toStdString());
        // An optional holds the TActiveStyle, so a style is worn only for the file entries and
        // only for that pass of the loop.
        std::optional<TActiveStyle> active;
        if (!look.isEmpty())
            active.emplace(TStyleManager::LoadFromFile(look));
        FGrid.viewport()->repaint();
        const QImage image = shot();
        for (int col = 0; col + 1 < FGrid.columnCount(); ++col) {
            const QRect cell = FGrid.CellRect(col, 0);
            const int y = cell.center().y();
            // Clear of the header texts: the last text pixel is well left of the cell's end.
            const QColor inside = pixel(image, QPoint(cell.right() - 2, y));
            const QColor divider = pixel(image, QPoint(cell.right() + 1, y));
            // Contrast is the largest per-channel difference between the divider pixel just past a
            // header cell and a pixel two in from that cell's right edge. It must reach 16.
            const int contrast = std::max({std::abs(divider.red() - inside.red()), std::abs(divider.green() - inside.green()),
                                           std::abs(divider.blue() - inside.blue())});
            EXPECT_GE(contrast, 16) << "no visible divider after header cell " << col;
        }
    }
}
