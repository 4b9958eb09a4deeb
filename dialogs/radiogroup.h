// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

// A group box of exclusive radio buttons, one per item, stacked evenly down the box. At
// most one item is selected; ItemIndex is -1 when none is.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    QStringList Items() const;
    // Replaces the items; the selection stays when its index is still an item, else none is
    // selected.
    void SetItems(const QStringList &items);

    int ItemIndex() const;
    // An index past the last item selects the last item; a negative index selects none.
    void SetItemIndex(int index);

    QRadioButton *Button(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void ArrangeButtons();

    QButtonGroup FGroup;
    QList<QRadioButton *> FButtons;
};
