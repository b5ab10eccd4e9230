#pragma once
// The colours of a title row, as the tables and the preview show it: the highlight of the
// active or the inactive window.

#include <QColor>

class QPalette;

struct StcTitleColors
{
    QColor background;
    QColor text;
};

// A palette that highlights active and inactive windows alike gives the inactive title its mid
// tone, so the title still tells which table has the focus.
StcTitleColors GetTitleColors(const QPalette& colours, bool active);
