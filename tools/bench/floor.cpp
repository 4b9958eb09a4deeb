// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up and memory figures: the least a Qt Widgets program does to put a
// window on the screen. A plain QWidget of the given client size, shown at once.
//
//   morvane-bench-floor [--text] [WIDTH HEIGHT]     (default 573 x 406, the main window's
//                                                   client size)
//
// With --text the window also carries a menu bar and a status line, so that it pays what
// any window that shows text pays (fonts, text shaping, menus); a reference beside the
// floor, not the floor.

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const bool text = args.removeAll(QStringLiteral("--text")) > 0;
    const int width = args.size() > 2 ? args[1].toInt() : 573;
    const int height = args.size() > 2 ? args[2].toInt() : 406;

    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(width, height);
    if (text) {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *menu = new QMenuBar(&window);
        menu->setNativeMenuBar(false);
        for (const char *title : {"&Game", "&View", "&Help"})
            menu->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("&Item"));
        layout->setMenuBar(menu);
        layout->addStretch();
        layout->addWidget(new QLabel(QStringLiteral("Cards on board: 35    Cards left on deck: 16"), &window));
    }
    window.show();
    return app.exec();
}
