#pragma once

#include <QString>

#include <string>

// An engine text (UTF-8) as Qt's.
inline QString qText(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
