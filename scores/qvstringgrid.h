// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>

class QPainter;

// Where the parts of a cell are drawn, from the cell's rectangle (grid lines excluded).
// A header item covers the grid lines right of and below its cell, and under a custom
// style the one left of it too.
QRect HeaderItemRect(const QRect &cell, bool customStyle);
// The header text: inside the header item, 4 pixels in from its left.
QRect HeaderTextRect(const QRect &headerItem);
// A check box of the given size, 4 pixels in from the cell's left and centred vertically.
QRect CheckBoxRect(const QRect &cell, const QSize &box);
// A data cell's text: 4 pixels in from its left, 24 beside a check box.
QRect DataTextRect(const QRect &cell, bool booleanCol);

// A text grid that takes its colours and decorations from the active visual style: a header
// of fixed rows, data rows with whole-row selection (the selected row drawn as the style's
// selected cell) and optional check-box columns that hold "True" or "False". Every cell has
// an item, so that cells are addressed by column and row like the original string grid.
// Sizes are those of the cell: the grid line right of and below it adds one pixel.
class TQVStringGrid : public QTableWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList BooleanCols READ BooleanCols WRITE SetBooleanCols)

public:
    static constexpr int GridLineWidth = 1;
    static constexpr int CreationRowHeight = 18;
    static constexpr int CreationRowCount = 2;
    static constexpr int TextInset = 4;
    static constexpr int BooleanTextInset = 24;
    // A click this close around a check box still toggles it.
    static constexpr int CheckBoxClickMargin = 2;

    explicit TQVStringGrid(QWidget *AOwner = nullptr);
    ~TQVStringGrid() override;

    // The columns shown as check boxes, each as decimal text ("0", "3", ...).
    const QStringList &BooleanCols() const { return FBooleanCols; }
    void SetBooleanCols(const QStringList &Value);
    bool IsBooleanCol(int ACol) const;
    bool IsCellChecked(int ACol, int ARow) const;

    // Cells out of range raise MorvaneError.
    QString Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const QString &Text);

    // The leading rows that form the header: drawn as header items, never selected.
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int Value);
    int ColWidth(int ACol) const { return columnWidth(ACol) - GridLineWidth; }
    void SetColWidth(int ACol, int Width) { setColumnWidth(ACol, Width + GridLineWidth); }
    // Whether the last column takes whatever width the others leave in the viewport.
    bool LastColFillsWidth() const { return FLastColFillsWidth; }
    void SetLastColFillsWidth(bool Value);
    int DefaultRowHeight() const;
    void SetDefaultRowHeight(int Height);
    // The selected row; -1 while there is none.
    int Row() const { return currentRow(); }
    void SetRow(int ARow);
    // The rectangle of a cell in the viewport, grid lines excluded.
    QRect CellRect(int ACol, int ARow) const { return visualRect(model()->index(ARow, ACol)); }

    // Adds a row at the end and moves the rows from Index on down by one: row Index is
    // empty.
    void InsertRow(int Index);
    // Moves the rows after Index up by one and removes the last row; the grid keeps at
    // least one row.
    void RemoveRow(int Index);
    // Empties every cell, the header included.
    void Clear();

    // Draws one cell's background and content; the grid lines are the view's own.
    void DrawCell(QPainter &painter, int ACol, int ARow, const QRect &Rect, QStyle::State State) const;
    // The grid's handling of a click on its current cell, at the position of the last
    // mouse release: toggles a check box hit within its margin, and passes a click on any
    // other column on as cellClick. A click that arrives while one is handled is ignored.
    void Click();

signals:
    // The ordinary click notification; never sent for a check-box column.
    void cellClick(int ACol, int ARow);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void updateGeometries() override;

private:
    void checkCell(int ACol, int ARow) const;
    // Gives every cell an item, with the flags of its row.
    void fillItems();
    QSize checkBoxSize() const;
    void drawHeaderCell(QPainter &painter, int ACol, int ARow, const QRect &Rect, bool booleanCol) const;
    void drawDataCell(QPainter &painter, int ACol, int ARow, const QRect &Rect, bool selected,
                      bool booleanCol) const;

    QStringList FBooleanCols;
    bool FInMouseClick = false;
    int FFixedRows = 1;
    bool FLastColFillsWidth = false;
    QPoint FMousePos;
};
