#pragma once

#include <QString>

// The name of the active visual style. "Windows" is the platform's own look; every other
// name (compared exactly) is a custom style that draws its own window frame.
inline const QString NativeStyleName = QStringLiteral("Windows");

QString ActiveStyleName();
void SetActiveStyleName(const QString &name); // only the style engine calls this
bool IsCustomStyleActive();
