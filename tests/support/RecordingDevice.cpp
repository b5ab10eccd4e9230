/*
 * Logs the primitives that arrive through the On... methods, each reduced to a list of points and
 * joined by a copy of the drawing state, so a later change of pen or font leaves earlier entries
 * as they were. Measuring a text adds no entry and is only counted.
 */
#include "RecordingDevice.h"

void CRecordingDevice::Record(EKind kind, std::vector<StcVkDevicePoint> points, std::string_view text)
{
    m_calls.push_back({kind, std::move(points), GetPen(), GetBrush(), GetFont(), GetTextAlign(),
                       GetTextColor(), std::string(text)});
}

void CRecordingDevice::OnLine(StcVkDevicePoint from, StcVkDevicePoint to)
{
    Record(EKind::Line, {from, to});
}

void CRecordingDevice::OnPolyline(std::span<const StcVkDevicePoint> points)
{
    Record(EKind::Polyline, {points.begin(), points.end()});
}

void CRecordingDevice::OnPolygon(std::span<const StcVkDevicePoint> points)
{
    Record(EKind::Polygon, {points.begin(), points.end()});
}

void CRecordingDevice::OnEllipse(const StcVkDeviceRect& box)
{
    Record(EKind::Ellipse, {{box.left, box.top}, {box.right, box.bottom}});
}

void CRecordingDevice::OnArc(const StcVkDeviceRect& box, StcVkDevicePoint start, StcVkDevicePoint end)
{
    Record(EKind::Arc, {{box.left, box.top}, {box.right, box.bottom}, start, end});
}

void CRecordingDevice::OnText(StcVkDevicePoint at, std::string_view text)
{
    Record(EKind::Text, {at}, text);
}

StcVkDeviceSize CRecordingDevice::OnMeasureText(std::string_view text)
{
    ++m_measurements;
    int characters = 0;
    // UTF-8 continuation bytes (binary 10xxxxxx) are skipped, so a two-byte letter counts once.
    // Three characters at font height 5 measure 7 by 5, as the integer division comes last.
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
    const int height = GetFont().height;
    return {characters * height / 2, height};
}
