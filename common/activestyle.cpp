/*
 * Keeps the active style name in one function-local static, starting as the native name.
 */
#include "common/activestyle.h"

namespace {
QString &activeName()
{
    static QString name = NativeStyleName;
    return name;
}
} // namespace

QString ActiveStyleName() { return activeName(); }
void SetActiveStyleName(const QString &name) { activeName() = name; }
bool IsCustomStyleActive() { return activeName() != NativeStyleName; }
