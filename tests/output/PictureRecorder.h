#pragma once
// Plays a recorded page into a paint engine that notes every line and text item, so that
// tests can check what a page holds in picture units (0.01 mm, y downward).

#include <QFont>
#include <QLineF>
#include <QPen>
#include <QPicture>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

struct StcRecordedText
{
    QString text;
    QPointF baseline; // start of the baseline
    QFont font;
    QColor color;
    QRectF clip;      // bounding box of the clip in force; empty without clip
};

struct StcRecordedLine
{
    QLineF line;
    QPen pen;
};

// What a page holds.
struct StcRecordedPage
{
    std::vector<StcRecordedText> texts;
    std::vector<StcRecordedLine> lines;
    int images = 0;
    QRectF lastImageTarget;
};

// Plays the picture at 1:1 into a recording engine.
StcRecordedPage RecordPicture(const QPicture& picture);
