// SPDX-License-Identifier: GPL-3.0-or-later
// Must fail to compile: the logic library offers no GUI headers.
#include <QWidget>
#include <QImage>

int probe() { return sizeof(QWidget) + sizeof(QImage); }
