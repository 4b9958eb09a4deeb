// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

// The one exception type the program raises; its message names the file or value at fault.
class MorvaneError : public std::runtime_error {
public:
    explicit MorvaneError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};
