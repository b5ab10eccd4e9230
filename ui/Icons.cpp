/*
 * Paints small icons in code, each on a transparent square pixmap, so that a single picture is
 * loaded from a resource, the one for the windows. The public functions map a number or command id
 * to a painting function and hand it to Draw, which owns the pixmap and the painter. The helpers
 * above them paint shapes that several icons share, in pixel coordinates with y downwards. They
 * leave their pen and brush set, so each drawing step chooses its own. A number without a picture
 * gives a null QIcon.
 */
#include "Icons.h"

#include "CommandIds.h"

#include "geometry/NumericHelpers.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace {

constexpr int kSize = 16;
constexpr int kGraphicsSize = 20;

// Runs paint at once, before returning, on a fresh square of size pixels. The coordinates are not
// scaled, so a shape laid out for 16 pixels fills just part of a 20-pixel icon.
QIcon Draw(const std::function<void(QPainter&)>& paint, int size = kSize)
{
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined contents; the fill makes whatever paint leaves untouched
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    // The painter must let go of the pixmap before the icon takes its copy.
    painter.end();
    return QIcon(pixmap);
}

// The shaft ends where the head begins, so bottom is the tip itself. With x 3, top 2, bottom 12
// and head 3.5, the shaft runs from 2 to 8.5 and the head is 4.2 wide, from 0.9 to 5.1.
void DownArrow(QPainter& p, double x, double top, double bottom, double head, const QColor& colour)
{
    p.setPen(QPen(colour, 1.2));
    p.drawLine(QPointF(x, top), QPointF(x, bottom - head));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(x - head * 0.6, bottom - head), QPointF(x + head * 0.6, bottom - head),
                             QPointF(x, bottom)}));
}

// A thin-walled open section like a bracket, opening to the right.
void Bracket(QPainter& p, const QRectF& box, const QColor& colour, double width)
{
    // Flat caps end the flanges exactly at the box, and the miter join keeps the two corners
    // square.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({box.topRight(), box.topLeft(), box.bottomLeft(), box.bottomRight()}));
}

// Positions at half pixels centre a one-pixel pen on whole pixels, which keeps the frame sharp
// under antialiasing. White as the line colour gives a blank sheet.
void Page(QPainter& p, const QColor& lines)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    p.setPen(QPen(lines, 1));
    // Draws text lines at 4.5, 7, 9.5 and 12; the next, 14.5, would fall on the lower edge.
    for (double y = 4.5; y < 13; y += 2.5)
        p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
}

// The darker back with its tab comes first, because the lighter front flap overlaps it.
void Folder(QPainter& p)
{
    p.setPen(QPen(QColor(150, 110, 0), 1));
    p.setBrush(QColor(240, 200, 60));
    p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(13.5, 5),
                             QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
    p.setBrush(QColor(255, 228, 120));
    p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
}

// The shape is laid out pointing left; the other direction is its mirror image. The mirror uses
// kSize, so this works for 16-pixel icons only.
void CurvedArrow(QPainter& p, bool toLeft)
{
    p.save();
    if (!toLeft) {
        // Together the two steps map x to 16 - x: the arrow's tip at 1.5 lands at 14.5. Scaling
        // alone would throw the shape off the left edge.
        p.translate(kSize, 0);
        p.scale(-1, 1);
    }
    const QColor blue(30, 70, 170);
    p.setPen(QPen(blue, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath path(QPointF(13, 13));
    path.cubicTo(QPointF(14, 6), QPointF(8, 4), QPointF(5, 6.5));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    // The head is painted over the end of the curve at (5, 6.5) and hides its blunt cap.
    p.drawPolygon(QPolygonF({QPointF(1.5, 5), QPointF(7, 2.5), QPointF(6.5, 9.5)}));
    p.restore();
}

// A circular arrow round the middle of a graphics icon, counter-clockwise or clockwise as
// seen, with the axis it turns about written inside and the turn's sign in the corner.
void TurnAbout(QPainter& p, const QString& axis, bool counterClockwise)
{
    const QColor blue(30, 70, 170);
    const QPointF centre(10, 10);
    const double radius = 7.5;
    // Angles are in degrees, counter-clockwise from three o'clock, as drawArc counts them. The
    // sweep of 280 leaves a gap of 80: the arc ends at 390, that is 30, or clockwise at -170.
    const double start = 110.0;
    const double sweep = counterClockwise ? 280.0 : -280.0;
    p.setPen(QPen(blue, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree, so 110 becomes 1760 and 280 becomes 4480.
    p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), static_cast<int>(start * 16),
              static_cast<int>(sweep * 16));
    // The head at the arc's end, pointing along the turn.
    const double end = (start + sweep) / DegreesPerRadian;
    // The sine is subtracted because y grows downwards. Counter-clockwise, the end at 30 degrees
    // gives (16.5, 6.25), at the upper right.
    const QPointF tip = centre + QPointF(radius * std::cos(end), -radius * std::sin(end));
    const double turn = counterClockwise ? 1.0 : -1.0;
    // This unit vector is the derivative of the point on the circle by its angle, reversed for a
    // clockwise turn. At 30 degrees counter-clockwise it is (-0.5, -0.87), up and to the left. The
    // vector across is the same one turned by a right angle and spans the head's base.
    const QPointF along(-std::sin(end) * turn, -std::cos(end) * turn);
    const QPointF across(along.y(), -along.x());
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawPolygon(QPolygonF({tip + along * 3.5, tip + across * 3.0, tip - across * 3.0}));
    QFont font = p.font();
    // A size in pixels keeps the letter inside the arc whatever the screen's resolution.
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(5, 4, 10, 12), Qt::AlignCenter, axis);
    p.setPen(QPen(QColor(200, 0, 0), 1.5));
    // The horizontal bar is the minus sign; a counter-clockwise turn adds the upright through its
    // middle, which makes it a plus.
    p.drawLine(QPointF(15, 2.5), QPointF(19.5, 2.5));
    if (counterClockwise)
        p.drawLine(QPointF(17.25, 0.25), QPointF(17.25, 4.75));
}

// A small table of three rows under a shaded title row.
void TableGrid(QPainter& p, const QRectF& box)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    // The title takes a quarter of the height and is inset by half a pixel to spare the frame.
    p.fillRect(QRectF(box.left() + 0.5, box.top() + 0.5, box.width() - 1, box.height() / 4), QColor(30, 70, 170));
    // Starts at 2 because the lower edge of the shading already marks the first quarter. A box
    // from 0.5 to 12.5 gets its lines at 6.5 and 9.5.
    for (int line = 2; line < 4; ++line) {
        const double y = box.top() + box.height() * line / 4;
        p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    }
    // The column line begins below the title, a third of the way across.
    p.drawLine(QPointF(box.left() + box.width() / 3, box.top() + box.height() / 4), QPointF(box.left() + box.width() / 3, box.bottom()));
}

} // namespace

// The numbers are also reached from MakeCommandIcon, which passes the offset of a table command,
// so reordering the cases changes the toolbar as well.
QIcon MakeExplorerIcon(int image)
{
    const QColor red(210, 20, 20);
    switch (image) {
    case 0:
        return Draw(Folder);
    case 1:
        return Draw([](QPainter& p) { Bracket(p, QRectF(4, 3, 8, 10), QColor(40, 40, 40), 2); });
    case 2:
        return Draw([](QPainter& p) {
            p.setPen(QPen(QColor(40, 40, 40), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(6, 6, 4, 4));
            Bracket(p, QRectF(1.5, 2, 4, 12), QColor(40, 40, 40), 1.5);
            p.save();
            // Mirrors the left bracket to the right side, from 10.5 to 14.5 and opening left, so
            // that the pair encloses the square.
            p.translate(kSize, 0);
            p.scale(-1, 1);
            Bracket(p, QRectF(1.5, 2, 4, 12), QColor(40, 40, 40), 1.5);
            p.restore();
        });
    case 3:
        return Draw([red](QPainter& p) {
            // Places arrows at x 3, 8 and 13, their tips just above the base line.
            for (double x = 3; x < 15; x += 5)
                DownArrow(p, x, 2, 12, 3.5, red);
            p.setPen(QPen(Qt::black, 1.5));
            p.drawLine(QPointF(0.5, 13.5), QPointF(15.5, 13.5));
        });
    case 4:
        return Draw([red](QPainter& p) {
            DownArrow(p, 2.5, 5, 12, 3, red);
            DownArrow(p, 13.5, 5, 12, 3, red);
            // The taller middle arrow comes last, in its own colour, and stands out between the
            // outer two.
            DownArrow(p, 8, 0.5, 13, 5, QColor(30, 70, 200));
            p.setPen(QPen(Qt::black, 1.5));
            p.drawLine(QPointF(0.5, 14), QPointF(15.5, 14));
        });
    case 5:
        return Draw([](QPainter& p) { Page(p, QColor(30, 70, 170)); });
    case 6:
        return Draw([](QPainter& p) {
            p.setPen(QPen(QColor(30, 70, 170), 1.5));
            p.setBrush(QColor(200, 215, 245));
            p.drawEllipse(QPointF(8, 8), 3.5, 3.5);
        });
    default:
        return {};
    }
}

// Commands with a picture of their own have a case; the table commands of the explorer are
// resolved by arithmetic in the default branch.
QIcon MakeCommandIcon(int command)
{
    switch (command) {
    case ID_FILE_NEW:
        return Draw([](QPainter& p) { Page(p, Qt::white); });
    case ID_FILE_OPEN:
        return Draw(Folder);
    case ID_FILE_SAVE:
        return Draw([](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(40, 70, 150));
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4, 1.5, 8, 5.5));
            p.setBrush(QColor(190, 190, 190));
            p.drawRect(QRectF(4.5, 10, 7, 4.5));
        });
    case ID_OBJECT_NEW:
        return Draw([](QPainter& p) {
            p.setPen(QPen(QColor(0, 130, 0), 3));
            p.drawLine(QPointF(8, 2), QPointF(8, 14));
            p.drawLine(QPointF(2, 8), QPointF(14, 8));
        });
    case ID_OBJECT_CHANGE:
        return Draw([](QPainter& p) {
            p.setPen(QPen(QColor(120, 80, 20), 1));
            p.setBrush(QColor(240, 190, 60));
            p.drawPolygon(QPolygonF({QPointF(11, 1.5), QPointF(14.5, 5), QPointF(5.5, 14), QPointF(2, 14.5),
                                     QPointF(2.5, 10.5)}));
        });
    case ID_OBJECT_DELETE:
        return Draw([](QPainter& p) {
            p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 3), QPointF(13, 13));
            p.drawLine(QPointF(13, 3), QPointF(3, 13));
        });
    case ID_OBJECT_DUPLICATE:
        // The rear sheet is painted first so that the front one, shifted by 5 and 3 pixels, covers
        // its corner.
        return Draw([](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 1.5, 8, 10));
            p.setBrush(QColor(220, 230, 250));
            p.drawRect(QRectF(6.5, 4.5, 8, 10));
        });
    case ID_CALCULATE_ALL:
        return Draw([](QPainter& p) {
            p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.drawPolyline(QPolygonF({QPointF(13, 2.5), QPointF(3, 2.5), QPointF(8.5, 8), QPointF(3, 13.5),
                                      QPointF(13, 13.5)}));
        });
    case ID_UNDO:
        return Draw([](QPainter& p) { CurvedArrow(p, true); });
    case ID_REDO:
        return Draw([](QPainter& p) { CurvedArrow(p, false); });
    case ID_PRINT_PROTOCOL:
        return Draw([](QPainter& p) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(150, 150, 150));
            p.drawRect(QRectF(1.5, 6.5, 13, 6));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 10.5, 7, 4));
        });
    case ID_APP_ABOUT:
        return Draw([](QPainter& p) {
            p.setPen(QPen(QColor(30, 70, 170), 1));
            p.setBrush(QColor(30, 70, 170));
            p.drawEllipse(QPointF(8, 8), 7, 7);
            p.setPen(Qt::white);
            QFont font = p.font();
            font.setPixelSize(12);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("?"));
        });
    case ID_TABLE_DELETE_ROWS:
        return Draw([](QPainter& p) {
            // The table stops at 12.5 to leave room for the cross over its lower right corner.
            TableGrid(p, QRectF(0.5, 0.5, 12, 12));
            p.setPen(QPen(QColor(200, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8.5, 8.5), QPointF(14.5, 14.5));
            p.drawLine(QPointF(14.5, 8.5), QPointF(8.5, 14.5));
        });
    case ID_TABLE_DUPLICATE_ROWS:
        return Draw([](QPainter& p) {
            TableGrid(p, QRectF(0.5, 0.5, 10, 10));
            TableGrid(p, QRectF(5.5, 5.5, 10, 10));
        });
    // Relies on the explorer's table ids being consecutive from ID_TABLE_PROJECT: that id plus 3
    // gives image 3. An offset above 6 ends as a null icon there.
    default:
        // The table buttons of the project and the folders show their explorer pictures.
        if (command >= ID_TABLE_PROJECT && command < ID_TABLE_DELETE_ROWS)
            return MakeExplorerIcon(command - ID_TABLE_PROJECT);
        return {};
    }
}

QIcon MakeGraphicsIcon(int command)
{
    // Binds the larger size once, so no case below can fall back to the 16-pixel default.
    const auto draw = [](const std::function<void(QPainter&)>& paint) { return Draw(paint, kGraphicsSize); };
    switch (command) {
    case ID_GRAPHICS_SETTINGS:
        return draw([](QPainter& p) {
            // Three sliders.
            const double knobs[] = {6, 13, 9};
            for (int i = 0; i < 3; ++i) {
                const double y = 4.5 + 5.5 * i;
                p.setPen(QPen(QColor(90, 90, 90), 1.5));
                p.drawLine(QPointF(2, y), QPointF(18, y));
                p.setPen(QPen(Qt::black, 1));
                p.setBrush(QColor(240, 200, 60));
                p.drawRect(QRectF(knobs[i] - 2, y - 3, 4, 6));
            }
        });
    case ID_GRAPHICS_ZOOM_ALL:
        return draw([](QPainter& p) {
            // A magnifier inside the corners of the whole picture.
            p.setPen(QPen(QColor(30, 70, 170), 1.5));
            p.setBrush(Qt::NoBrush);
            for (const QPointF& c : {QPointF(1, 1), QPointF(19, 1), QPointF(19, 19), QPointF(1, 19)}) {
                // The signs turn both arms inwards: the corner (19, 1) has -1 and 1, so its arms
                // reach (14, 1) and (19, 6).
                const double sx = c.x() < 10 ? 1 : -1;
                const double sy = c.y() < 10 ? 1 : -1;
                p.drawPolyline(QPolygonF({c + QPointF(5 * sx, 0), c, c + QPointF(0, 5 * sy)}));
            }
            p.setPen(QPen(Qt::black, 1.5));
            p.setBrush(QColor(220, 235, 255));
            p.drawEllipse(QPointF(8.5, 8.5), 4, 4);
            p.setPen(QPen(Qt::black, 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(11.5, 11.5), QPointF(15, 15));
        });
    case ID_ROTATE_PLUS_Y:
    case ID_ROTATE_MINUS_Y:
        // Both directions share one case; the comparison makes the plus command the
        // counter-clockwise turn.
        return draw([command](QPainter& p) { TurnAbout(p, QStringLiteral("y"), command == ID_ROTATE_PLUS_Y); });
    case ID_ROTATE_PLUS_Z:
    case ID_ROTATE_MINUS_Z:
        return draw([command](QPainter& p) { TurnAbout(p, QStringLiteral("z"), command == ID_ROTATE_PLUS_Z); });
    case ID_ROTATE_PLUS_X:
    case ID_ROTATE_MINUS_X:
        return draw([command](QPainter& p) { TurnAbout(p, QStringLiteral("x"), command == ID_ROTATE_PLUS_X); });
    case ID_ROTATE_STANDARD:
        return draw([](QPainter& p) {
            // A cube in the standard perspective.
            p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.setBrush(QColor(200, 215, 245));
            // The three visible faces meet at (10, 9) and darken from the top to the left to the
            // right.
            p.drawPolygon(QPolygonF({QPointF(10, 2), QPointF(17.5, 5.5), QPointF(10, 9), QPointF(2.5, 5.5)}));
            p.setBrush(QColor(150, 175, 225));
            p.drawPolygon(QPolygonF({QPointF(2.5, 5.5), QPointF(10, 9), QPointF(10, 18), QPointF(2.5, 14.5)}));
            p.setBrush(QColor(100, 130, 200));
            p.drawPolygon(QPolygonF({QPointF(10, 9), QPointF(17.5, 5.5), QPointF(17.5, 14.5), QPointF(10, 18)}));
        });
    default:
        return {};
    }
}

QIcon ApplicationIcon()
{
    // Registers the resources explicitly, since those in a static library may not be registered by
    // themselves. The call may be repeated.
    Q_INIT_RESOURCE(icons);
    return QIcon(QStringLiteral(":/icons/tarvel.png"));
}
