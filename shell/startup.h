// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The steps the program takes before its windows exist.

// Makes Tahoma available where the system has it but does not list it (Debian ships one
// with its compatibility fonts).
void RegisterDesignFonts();

// Erases a leftover "Preferences" section and returns the style file name to start in
// ("Windows" for the platform's own look).
QString TidySettings(const QString &iniFileName);

// Activates the style of a style file, reusing it when a style of its name is loaded
// already. False when the file is not a usable style file; raises MorvaneError when it
// cannot be read.
bool ActivateStyleFile(const QString &path);

// Loads and activates the named style file from the Styles folder. A file that cannot be
// loaded leaves the platform's own look; returns whether the style is active.
bool LoadStartupStyle(const QString &styleFileName);

// Turns Qt's pixmap cache off. While it holds anything, it wakes the program every 30 seconds
// to tidy itself, also when nothing moves; what the styles would keep there is cheap to draw
// again.
void DisablePixmapCache();
