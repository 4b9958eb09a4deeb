#pragma once

#include <QString>
#include <cstdint>

// The game clock's "nn:ss" text: whole minutes (hours dropped) and whole seconds of the
// elapsed time, two digits each, joined by the regional time separator.
QString ClockText(std::int64_t elapsedMSecs, const QString &separator);
