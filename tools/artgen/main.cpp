// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/error.h"
#include "tools/artgen/artwork.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

// morvane-artgen RESOURCE_DIR [PREVIEW_PNG]: draws the program's pictures into RESOURCE_DIR
// and, when asked, a preview of the card faces.
int main(int argc, char **argv)
{
    // Drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: morvane-artgen RESOURCE_DIR [PREVIEW_PNG]\n");
        return 2;
    }
    try {
        Artwork::WriteResources(args[1]);
        if (args.size() == 3)
            Artwork::WritePreview(args[2]);
    } catch (const MorvaneError &e) {
        std::fprintf(stderr, "morvane-artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
