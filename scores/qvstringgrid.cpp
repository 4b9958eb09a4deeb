// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/qvstringgrid.h"

#include "base/error.h"
#include "dialogs/guard.h"
#include "style/styleengine.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// The exact texts a check-box cell holds. IsCellChecked compares with CheckedText exactly, so any
// other text, such as "true" or an empty cell, reads as unchecked, and a toggle in Click writes
// back only one of these two.
const QString CheckedText = QStringLiteral("True");
const QString UncheckedText = QStringLiteral("False");

// Hands every cell to the grid's own drawing.
class TCellDelegate : public QStyledItemDelegate {
public:
    // Parented to the grid, so the grid deletes it. The raw pointer back to the grid is used for
    // every paint.
    explicit TCellDelegate(TQVStringGrid *grid) : QStyledItemDelegate(grid), FGrid(grid) {}

    // The cell's rectangle and its state, including State_Selected for the current row under
    // whole-row selection, come from the view's option and go on to DrawCell unchanged.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // A paint must never throw: a cell the grid does not have is not drawn.
        if (index.row() < FGrid->rowCount() && index.column() < FGrid->columnCount())
            FGrid->DrawCell(*painter, index.column(), index.row(), option.rect, option.state);
    }

private:
    TQVStringGrid *FGrid;
};

// The style's element is drawn with the grid's own colour for it in every colour group, so
// that the element keeps that colour whether or not the window is active.
void setRoleColor(QPalette &palette, QPalette::ColorRole role, const QColor &color)
{
    // Sets the role in the Active, Inactive and Disabled groups alike.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, role, color);
}

// The position the style is told for a header section. With 4 columns, column 0 is Beginning,
// columns 1 and 2 are Middle and column 3 is End. A single column is tested first, so it is
// OnlyOneSection rather than Beginning.
QStyleOptionHeader::SectionPosition sectionPosition(int col, int count)
{
    if (count == 1)
        return QStyleOptionHeader::OnlyOneSection;
    if (col == 0)
        return QStyleOptionHeader::Beginning;
    return col == count - 1 ? QStyleOptionHeader::End : QStyleOptionHeader::Middle;
}

} // namespace

// With a cell at (10,0) sized 30x18, the native style gives (10,0) sized 31x19, and a custom style
// gives (9,0) sized 32x19.
QRect HeaderItemRect(const QRect &cell, bool customStyle)
{
    return cell.adjusted(customStyle ? -1 : 0, 0, 1, 1);
}

// The -1 on the right and bottom takes back the grid-line pixel that HeaderItemRect added, so the
// text box ends where the cell ends.
QRect HeaderTextRect(const QRect &headerItem) { return headerItem.adjusted(4, 0, -1, -1); }

// Integer centring: a cell with top 36 and height 18 and a 13-pixel box gives a box top of 36 +
// 5/2 = 38. A box taller than the cell gets a negative offset and reaches above it.
QRect CheckBoxRect(const QRect &cell, const QSize &box)
{
    const QPoint topLeft(cell.left() + TQVStringGrid::TextInset, cell.top() + (cell.height() - box.height()) / 2);
    return {topLeft, box};
}

// Only the left edge moves, by TextInset or BooleanTextInset; top, right and bottom stay those of
// the cell.
QRect DataTextRect(const QRect &cell, bool booleanCol)
{
    return cell.adjusted(booleanCol ? TQVStringGrid::BooleanTextInset : TQVStringGrid::TextInset, 0, 0, 0);
}

TQVStringGrid::TQVStringGrid(QWidget *AOwner) : QTableWidget(AOwner)
{
    // All drawing goes through the delegate to DrawCell, and with both headers hidden the fixed
    // rows are drawn as cells.
    setItemDelegate(new TCellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A fixed resize mode keeps every row at the default height set by SetDefaultRowHeight.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(GridLineWidth);
    SetDefaultRowHeight(CreationRowHeight);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next widget instead of moving between cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    // Cells, SetCells and Clear dereference item() without a null test, so any row or column added
    // later must get its items and row flags at once. That is why the model's insert and reset
    // signals all refill.
    const auto refill = [this] { fillItems(); };
    connect(model(), &QAbstractItemModel::rowsInserted, this, refill);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, refill);
    connect(model(), &QAbstractItemModel::columnsInserted, this, refill);
    connect(model(), &QAbstractItemModel::modelReset, this, refill);
    // A click on a header row leaves the current cell where it was: only a click that made
    // its cell current is the grid's click.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index == currentIndex())
            guarded([this] { Click(); });
    });
    // This comes after the connections, so the creation rows get their items through fillItems.
    // With the default of one fixed row, row 0 is a header row.
    setRowCount(CreationRowCount);
}

TQVStringGrid::~TQVStringGrid()
{
    // The base's model empties itself when it goes, after this part of the grid is gone.
    model()->disconnect(this);
}

void TQVStringGrid::SetBooleanCols(const QStringList &Value)
{
    // The list is kept as text and matched with QString::number, so an entry written as "03" or "
    // 3" never matches column 3.
    FBooleanCols = Value;
    viewport()->update();
}

// Column 3 matches only the entry "3".
bool TQVStringGrid::IsBooleanCol(int ACol) const { return FBooleanCols.contains(QString::number(ACol)); }

// This goes through Cells, so a cell out of range raises MorvaneError here too.
bool TQVStringGrid::IsCellChecked(int ACol, int ARow) const { return Cells(ACol, ARow) == CheckedText; }

void TQVStringGrid::checkCell(int ACol, int ARow) const
{
    if (ACol < 0 || ACol >= columnCount() || ARow < 0 || ARow >= rowCount())
        throw MorvaneError(QStringLiteral("The grid \"%1\" has no cell at column %2, row %3.")
                               .arg(objectName())
                               .arg(ACol)
                               .arg(ARow));
}

// The range check comes first, and fillItems has given every cell in range an item, so item() is
// not null here.
QString TQVStringGrid::Cells(int ACol, int ARow) const
{
    checkCell(ACol, ARow);
    return item(ARow, ACol)->text();
}

void TQVStringGrid::SetCells(int ACol, int ARow, const QString &Text)
{
    checkCell(ACol, ARow);
    item(ARow, ACol)->setText(Text);
}

void TQVStringGrid::SetFixedRows(int Value)
{
    // A value equal to rowCount is allowed and makes every row a header row. fillItems then moves
    // the flags: with 3 rows and Value 1, row 0 gets no flags and rows 1 and 2 become enabled and
    // selectable.
    if (Value < 0 || Value > rowCount())
        throw MorvaneError(QStringLiteral("The grid \"%1\" cannot have %2 fixed rows.").arg(objectName()).arg(Value));
    FFixedRows = Value;
    fillItems();
    viewport()->update();
}

void TQVStringGrid::SetLastColFillsWidth(bool Value)
{
    FLastColFillsWidth = Value;
    updateGeometries();
}

void TQVStringGrid::updateGeometries()
{
    // The base calls this on resizes, so the last column follows the viewport's width. For a
    // viewport 390 wide whose last column starts at 234, the last column becomes 156 wide. The
    // std::max keeps the width at 0 when the other columns already overflow.
    QTableWidget::updateGeometries();
    // The header view would stretch its last section, but only while it is shown.
    if (FLastColFillsWidth && columnCount() > 0) {
        const int last = columnCount() - 1;
        setColumnWidth(last, std::max(0, viewport()->width() - horizontalHeader()->sectionPosition(last)));
    }
}

// The section size includes the grid line: a section of 19 reports a height of 18.
int TQVStringGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize() - GridLineWidth; }

void TQVStringGrid::SetDefaultRowHeight(int Height)
{
    verticalHeader()->setDefaultSectionSize(Height + GridLineWidth);
}

void TQVStringGrid::SetRow(int ARow)
{
    // Only rows below the header can be selected. The current column is kept, or column 0 while
    // there is none (-1), and the whole row is selected.
    if (ARow < FFixedRows || ARow >= rowCount())
        throw MorvaneError(QStringLiteral("The grid \"%1\" has no selectable row %2.").arg(objectName()).arg(ARow));
    setCurrentCell(ARow, std::max(currentColumn(), 0));
}

void TQVStringGrid::InsertRow(int Index)
{
    // Index equal to rowCount appends. The model's rowsInserted signal then gives the new row its
    // items through fillItems.
    if (Index < 0 || Index > rowCount())
        throw MorvaneError(QStringLiteral("The grid \"%1\" cannot insert a row at %2.").arg(objectName()).arg(Index));
    insertRow(Index);
}

void TQVStringGrid::RemoveRow(int Index)
{
    if (Index < 0 || Index >= rowCount())
        throw MorvaneError(QStringLiteral("The grid \"%1\" has no row %2 to remove.").arg(objectName()).arg(Index));
    // With a single row left, index 0 passes the check and nothing is removed.
    if (rowCount() > 1)
        removeRow(Index);
}

void TQVStringGrid::Clear()
{
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col)
            item(row, col)->setText(QString());
}

void TQVStringGrid::fillItems()
{
    for (int row = 0; row < rowCount(); ++row) {
        // Header rows get no flags at all, so they can be neither selected nor made current by a
        // click.
        const Qt::ItemFlags flags = row < FFixedRows ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        for (int col = 0; col < columnCount(); ++col) {
            QTableWidgetItem *cell = item(row, col);
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(row, col, cell);
            }
            // Flags are written only when they differ, which avoids a change notification for
            // every item that is already right.
            if (cell->flags() != flags)
                cell->setFlags(flags);
        }
    }
}

QSize TQVStringGrid::checkBoxSize() const
{
    // The active style's indicator metrics, read without an option. The same size places the box
    // in both drawing and hit testing.
    return {style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
            style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this)};
}

void TQVStringGrid::paintEvent(QPaintEvent *event)
{
    // A style that draws its own look fills the grid's area outside the cells with its edit
    // colour.
    const TCustomStyle &active = TStyleManager::ActiveStyle();
    if (IsCustomStyleActive())
        QPainter(viewport()).fillRect(event->rect(), active.GetStyleColor(TStyleColor::scEdit));
    QTableWidget::paintEvent(event);
}

void TQVStringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The release is stored before the base handles it, because the base emits clicked from its
    // release handling, and Click then needs this release's position. The position is in viewport
    // coordinates, like CellRect.
    FMousePos = event->position().toPoint();
    QTableWidget::mouseReleaseEvent(event);
}

void TQVStringGrid::DrawCell(QPainter &painter, int ACol, int ARow, const QRect &Rect, QStyle::State State) const
{
    // The save and restore keep font and pen changes from leaking into the view's painter, which
    // then draws the grid lines.
    painter.save();
    painter.setFont(font());
    if (ARow < FFixedRows)
        drawHeaderCell(painter, ACol, ARow, Rect, IsBooleanCol(ACol));
    else
        drawDataCell(painter, ACol, ARow, Rect, State.testFlag(QStyle::State_Selected), IsBooleanCol(ACol));
    painter.restore();
}

void TQVStringGrid::drawHeaderCell(QPainter &painter, int ACol, int ARow, const QRect &Rect, bool booleanCol) const
{
    const TCustomStyle &active = TStyleManager::ActiveStyle();
    const QColor fill = active.GetStyleColor(TStyleColor::scHeaderFill);
    const QRect itemRect = HeaderItemRect(Rect, active.Name() != NativeStyleName);
    painter.fillRect(itemRect, fill);

    // Drawn for the (hidden) header view, so that a style sheet's header sections apply.
    QStyleOptionHeader option;
    option.initFrom(horizontalHeader());
    option.rect = itemRect;
    option.state |= QStyle::State_Raised | QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.section = ACol;
    // Set for the grid's column count, so a style that rounds end sections shapes the first and
    // last columns.
    option.position = sectionPosition(ACol, columnCount());
    // Button and Window are both set to the style colour, so whichever role the style fills a
    // section with shows the same colour.
    setRoleColor(option.palette, QPalette::Button, fill);
    setRoleColor(option.palette, QPalette::Window, fill);
    QWidget *header = horizontalHeader();
    // The header widget's own style is used, which a style sheet on the header may have replaced.
    header->style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, header);

    painter.setPen(active.ElementTextColor(TStyleFont::thHeaderItemNormal));
    painter.drawText(HeaderTextRect(itemRect),
                     Qt::AlignVCenter | Qt::TextSingleLine | (booleanCol ? Qt::AlignHCenter : Qt::AlignLeft),
                     Cells(ACol, ARow));
}

void TQVStringGrid::drawDataCell(QPainter &painter, int ACol, int ARow, const QRect &Rect, bool selected,
                                 bool booleanCol) const
{
    const TCustomStyle &active = TStyleManager::ActiveStyle();
    const QColor background = active.GetStyleColor(selected ? TStyleColor::scSelectedCell : TStyleColor::scListView);
    painter.fillRect(Rect, background);

    if (selected) {
        QStyleOptionViewItem option;
        option.initFrom(this);
        // The panel is widened by a pixel on each side, over the grid lines between the selected
        // row's cells.
        option.rect = Rect.adjusted(-1, 0, 1, 0);
        option.state |= QStyle::State_Selected;
        option.showDecorationSelected = true;
        // Highlight is set to the cell's background, so the style's selection panel shows the
        // style's selected-cell colour.
        setRoleColor(option.palette, QPalette::Highlight, background);
        style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, this);
    }

    if (booleanCol) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = CheckBoxRect(Rect, checkBoxSize());
        // The focus flag is cleared so the box is never drawn with a focus frame.
        option.state &= ~QStyle::State_HasFocus;
        option.state |= IsCellChecked(ACol, ARow) ? QStyle::State_On : QStyle::State_Off;
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);
    }

    const QRect textRect = DataTextRect(Rect, booleanCol);
    QString text = Cells(ACol, ARow);
    if (booleanCol)
        text = painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    painter.setPen(active.ElementTextColor(selected ? TStyleFont::tgCellSelected : TStyleFont::tgCellNormal));
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text);
}

void TQVStringGrid::Click()
{
    if (FInMouseClick)
        return;
    // The rollback resets the flag on every return and if an exception leaves the method.
    const QScopedValueRollback<bool> inMouseClick(FInMouseClick, true);
    const int col = currentColumn();
    const int row = currentRow();
    if (col < 0 || row < 0)
        return;
    if (!IsBooleanCol(col)) {
        // A non-boolean column emits for any current cell, and the current cell is never in a
        // header row.
        emit cellClick(col, row);
        return;
    }
    if (row < FFixedRows)
        return;
    const int margin = CheckBoxClickMargin;
    // The hit box is the drawn box grown by the margin on each side. A 13x13 box at (x+4, y+2) can
    // be hit within 17x17 from (x+2, y).
    const QRect hitBox = CheckBoxRect(CellRect(col, row), checkBoxSize()).adjusted(-margin, -margin, margin, margin);
    if (hitBox.contains(FMousePos))
        SetCells(col, row, IsCellChecked(col, row) ? UncheckedText : CheckedText);
}
