#pragma once
// The program's texts (geometry/StringTable.h) as the widgets take them.

#include "geometry/StringTable.h"

#include <QString>

inline QString GetQText(int id)
{
    return QString::fromStdString(GetText(id));
}
