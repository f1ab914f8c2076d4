// Draws every picture of Lirenza: the icons, the button pictures, the guide page's figures, the
// wordmark and the cogwheel animation. Its output is committed; run it after changing a drawing:
//   QT_QPA_PLATFORM=offscreen draw-pictures resources/pictures
// It also writes each picture at twice the size ("@2x") for high-density screens, and the
// desktop icons into ../icons next to the pictures folder.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>

#include <cmath>
#include <cstdio>

namespace {

// A new QImage holds undefined pixels, so the fill has to come before any drawing. The format
// keeps plain, unpremultiplied colours, so that pixel() returns the values that were set;
// aboutButton() relies on this when it compares colours.
QImage canvas(int width, int height, QColor ground)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(ground);
    return image;
}

// A point on a circle; angles in degrees, counter-clockwise on screen as in QPainterPath::arcTo.
QPointF polar(QPointF centre, qreal radius, qreal degrees)
{
    // The sine is negated because y grows downwards on the image: radius 10 at 90 degrees gives an
    // offset of (0, -10), which is above the centre.
    const qreal a = qDegreesToRadians(degrees);
    return centre + QPointF(radius * qCos(a), -radius * qSin(a));
}

QRectF circle(QPointF centre, qreal radius)
{
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// The point at t between 0 and 1 on a Catmull-Rom segment from p1 to p2. The outer points p0 and
// p3 shape only the tangents: t = 0 gives p1, t = 1 gives p2, and the direction at p1 is that of
// p2 - p0. Neighbouring segments therefore join without a corner.
QPointF catmullRom(QPointF p0, QPointF p1, QPointF p2, QPointF p3, qreal t)
{
    const qreal t2 = t * t;
    const qreal t3 = t2 * t;
    return 0.5
        * (2 * p1 + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2
           + (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

// A pen stroke of changing width along a smooth curve through the points, like a broad nib.
void brushStroke(QPainter &p, const QList<QPointF> &points, const QList<qreal> &widths,
                 QColor colour)
{
    // Needs at least one point and a width for each point, as the two lists are read with the same
    // index. Each segment is drawn as twelve short straight lines.
    constexpr int samplesPerSegment = 12;
    QPointF previous = points.first();
    const qsizetype last = points.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        // The first and last segments lack a neighbour on one side, so the end point itself stands
        // in for it. Without the clamping the index would leave the list.
        const QPointF p0 = points[qMax<qsizetype>(i - 1, 0)];
        const QPointF p3 = points[qMin(i + 2, last)];
        for (int s = 1; s <= samplesPerSegment; ++s) {
            const qreal t = qreal(s) / samplesPerSegment;
            const QPointF point = catmullRom(p0, points[i], points[i + 1], p3, t);
            // The width runs linearly between the widths at the two ends: from 0.2 to 0.4, the
            // sixth of twelve samples gets 0.3. The round caps fill the notches that would open
            // where two short lines meet at an angle.
            p.setPen(QPen(colour, widths[i] + (widths[i + 1] - widths[i]) * t, Qt::SolidLine,
                          Qt::RoundCap));
            p.drawLine(previous, point);
            previous = point;
        }
    }
}

// Text as an outline, as large as fits into the box and centred in it.
QPainterPath fittedText(const QString &text, const QFont &font, QRectF box)
{
    // The text must have a visible outline, since its width and height are used as divisors.
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // The tighter direction decides, which keeps the proportions: an outline of 70 x 50 in a box
    // of 8 x 4.4 gives the smaller of 0.114 and 0.088, so the height limits it.
    const qreal scale = qMin(box.width() / bounds.width(), box.height() / bounds.height());
    // The transform acts on a point in the reverse of the written order: the outline's middle
    // moves to the origin, then it is scaled, then moved to the middle of the box.
    return QTransform::fromTranslate(box.center().x(), box.center().y())
        .scale(scale, scale)
        .translate(-bounds.center().x(), -bounds.center().y())
        .map(path);
}

// A cogwheel with trapezoid teeth, one tooth centred on angle (degrees), with a round hole.
QPainterPath cogwheel(QPointF centre, qreal tipRadius, qreal rootRadius, int teeth, qreal angle,
                      qreal holeRadius)
{
    // With 8 teeth the pitch is 45 degrees. A tooth then spans 27 degrees at the root circle and
    // 17.1 at the tip circle, which leaves 18 degrees of root between two teeth.
    const qreal pitch = 360.0 / teeth;
    const qreal rootHalf = 0.3 * pitch;
    const qreal tipHalf = 0.19 * pitch;
    QPainterPath path;
    path.moveTo(polar(centre, rootRadius, angle - rootHalf));
    // Each round draws one flank, the tip, the other flank and the root arc up to the start of the
    // next tooth, so the last round ends where the path began.
    for (int i = 0; i < teeth; ++i) {
        const qreal a = angle + i * pitch;
        path.lineTo(polar(centre, tipRadius, a - tipHalf));
        path.arcTo(circle(centre, tipRadius), a - tipHalf, 2 * tipHalf);
        path.lineTo(polar(centre, rootRadius, a + rootHalf));
        path.arcTo(circle(centre, rootRadius), a + rootHalf, pitch - 2 * rootHalf);
    }
    path.closeSubpath();
    // A QPainterPath fills by the odd-even rule unless told otherwise, so this circle inside the
    // outline is left open as a hole.
    path.addEllipse(circle(centre, holeRadius));
    return path;
}

// A wheel of a gear train: the size of its teeth (module) is shared by wheels that mesh.
struct Gear
{
    QPointF centre;
    int teeth;
    qreal module;
    qreal angle; // degrees, where one tooth points

    // The radius at which two wheels touch. The module is a floating-point number and is
    // multiplied first, so an odd number of teeth is not rounded: 3.2 with 13 teeth gives 20.8.
    qreal pitchRadius() const { return module * teeth / 2; }

    QPainterPath path(qreal holeRadius) const
    {
        // Teeth reach 0.9 modules beyond the pitch circle and gaps go a full module below it, so a
        // partner's tips stay a tenth of a module clear of this wheel's root.
        return cogwheel(centre, pitchRadius() + 0.9 * module, pitchRadius() - module, teeth, angle,
                        holeRadius);
    }

    // The partner at the given direction, turned so that a gap of it meets a tooth of this one.
    Gear meshed(qreal direction, int partnerTeeth) const
    {
        Gear partner {{}, partnerTeeth, module, 0};
        // The centres are the sum of both pitch radii apart, so that the pitch circles touch.
        partner.centre = polar(centre, pitchRadius() + partner.pitchRadius(), direction);
        // The partner sees the contact point at direction + 180, and half its pitch more puts a
        // gap there. If this wheel's tooth is off the contact, the partner is turned the other way
        // by the ratio of the teeth. With 12 teeth at 90 degrees, direction 30 and 8 partner
        // teeth: 30 + 180 + 22.5 - 60 * 12 / 8 = 142.5. The contact at 210 is then 67.5 degrees
        // off, one and a half pitches of 45, which is a gap.
        partner.angle =
            direction + 180 + 180.0 / partnerTeeth - (angle - direction) * teeth / partnerTeeth;
        return partner;
    }
};

// An arrow along a circle from startAngle over sweep degrees (positive: counter-clockwise),
// ending in a triangular head.
QPainterPath arcArrow(QPointF centre, qreal radius, qreal startAngle, qreal sweep, qreal width,
                      qreal headWidth, qreal headLength)
{
    const qreal direction = sweep > 0 ? 1 : -1;
    // The head takes its length out of the sweep, so the tip ends exactly at startAngle + sweep.
    // Radius 10.5 and length 7.65 give a head of about 41.7 degrees; a sweep of -130 leaves about
    // -88.3 for the body. The sweep must be larger than the head's angle, or the body would run
    // backwards.
    const qreal headAngle = qRadiansToDegrees(headLength / radius);
    const qreal bodySweep = sweep - direction * headAngle;
    const qreal headStart = startAngle + bodySweep;
    QPainterPath path;
    path.moveTo(polar(centre, radius + width / 2, startAngle));
    path.arcTo(circle(centre, radius + width / 2), startAngle, bodySweep);
    path.lineTo(polar(centre, radius + headWidth / 2, headStart));
    path.lineTo(polar(centre, radius, startAngle + sweep));
    path.lineTo(polar(centre, radius - headWidth / 2, headStart));
    path.lineTo(polar(centre, radius - width / 2, headStart));
    // The inner edge is followed back from the head to the tail, hence the negated sweep; closing
    // the path then draws the tail's straight end.
    path.arcTo(circle(centre, radius - width / 2), headStart, -bodySweep);
    path.closeSubpath();
    return path;
}

// Two arrows chasing each other clockwise around a circle, the first one starting at startAngle.
QPainterPath cycleArrows(QPointF centre, qreal radius, qreal width, qreal headWidth,
                         qreal startAngle)
{
    QPainterPath path;
    // The negative sweep makes the arrows run clockwise. Each covers 130 of its 180 degrees, which
    // leaves a gap of 50 between one tip and the next tail.
    for (const qreal start : {startAngle, startAngle + 180})
        path.addPath(arcArrow(centre, radius, start, -130, width, headWidth, headWidth * 0.9));
    return path;
}

// An egg standing on its broad end, filling the box.
QPainterPath egg(QRectF box)
{
    const qreal cx = box.center().x();
    const qreal halfWidth = box.width() / 2;
    // The egg is widest at 60 percent of its height, measured from the top, and this makes the
    // lower end the broad one.
    const qreal widest = box.top() + box.height() * 0.6;
    QPainterPath path;
    path.moveTo(cx, box.top());
    // The control points lie level with the top and bottom points and straight above or below the
    // side points. The four curves therefore meet without corners and stay inside the box; keep
    // this when changing a factor.
    path.cubicTo(cx + halfWidth * 0.55, box.top(), box.right(), widest - box.height() * 0.3,
                 box.right(), widest);
    path.cubicTo(box.right(), widest + box.height() * 0.22, cx + halfWidth * 0.55, box.bottom(), cx,
                 box.bottom());
    path.cubicTo(cx - halfWidth * 0.55, box.bottom(), box.left(), widest + box.height() * 0.22,
                 box.left(), widest);
    path.cubicTo(box.left(), widest - box.height() * 0.3, cx - halfWidth * 0.55, box.top(), cx,
                 box.top());
    path.closeSubpath();
    return path;
}

// The program icon's shapes on a 32 x 32 grid, shared by the bitmaps and the scalable icon.
struct ProgramIcon
{
    QPainterPath arrows = cycleArrows({16, 16}, 13.2, 2.3, 6.2, 245);
    QPainterPath shell = egg({8.5, 3.2, 15, 25.6});
    QPainterPath chords = chordSymbols();
    QColor ink {10, 30, 60};
    QColor outline {0, 90, 110};
    // Stops from the highlight outwards, as position and colour. Both gradient() and
    // programIconSvg() read them, so a change here reaches the bitmaps and the scalable icon
    // alike.
    QList<QPair<qreal, QColor>> shading {
        {0.0, QColor(225, 255, 255)}, {0.45, QColor(90, 230, 235)}, {1.0, QColor(0, 170, 190)}};
    QPointF highlight {13.5, 10.5};
    qreal shadingRadius = 17;

    static QPainterPath chordSymbols()
    {
        // The pixel size does not set the size of the result, as fittedText() scales each outline
        // into its box. The font does matter: where it is not installed, Qt substitutes another
        // and the shapes change.
        QFont font("Liberation Sans");
        font.setBold(true);
        font.setPixelSize(100);
        QPainterPath path;
        // The three boxes share the centre line x = 16 and the height 4.4, and stand 6.4 apart.
        // Only their widths differ, to suit the names.
        path.addPath(fittedText("C", font, {12, 6.6, 8, 4.4}));
        path.addPath(fittedText("G7", font, {10.5, 13, 11, 4.4}));
        path.addPath(fittedText("Am", font, {10.2, 19.4, 11.6, 4.4}));
        return path;
    }

    // Centre and radius are in the units of the 32 x 32 grid, so the gradient fits only while the
    // painter is scaled to that grid.
    QRadialGradient gradient() const
    {
        QRadialGradient g(highlight, shadingRadius);
        for (const auto &[at, colour] : shading)
            g.setColorAt(at, colour);
        return g;
    }
};

// Draws the shapes of ProgramIcon into a square of the given size, from the back forwards: the
// shell, the chord names on it, then the arrows. The colours and pens are repeated in
// programIconSvg(), which has to follow a change made here.
QImage programIcon(int size)
{
    const ProgramIcon icon;
    QImage image = canvas(size, size, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Dividing by 32.0 keeps the fraction: size 24 gives 0.75, where a division of integers would
    // give 0.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(icon.outline, 0.7));
    p.setBrush(icon.gradient());
    p.drawPath(icon.shell);
    p.setPen(Qt::NoPen);
    p.setBrush(icon.ink);
    p.drawPath(icon.chords);
    p.setBrush(Qt::black);
    p.drawPath(icon.arrows);
    return image;
}

// Rounds to two decimals to keep the path data short: 12.3456 becomes "12.35". QString::number()
// writes a point as the decimal sign whatever the locale, as SVG needs.
QString svgNumber(qreal value)
{
    return QString::number(std::round(value * 100) / 100);
}

// Writes each element of the path as an SVG command with absolute coordinates. There is no closing
// command, because a QPainterPath stores a closed subpath merely as one that ends at its starting
// point.
QString svgPathData(const QPainterPath &path)
{
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = svgNumber(e.x) + ' ' + svgNumber(e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            parts << 'M' + point;
            break;
        case QPainterPath::LineToElement:
            parts << 'L' + point;
            break;
        // A curve is stored as three elements: this one with the first control point, then two
        // data elements with the second control point and the end. The letter is written once and
        // the data points follow bare, which makes "C" with its three points.
        case QPainterPath::CurveToElement:
            parts << 'C' + point;
            break;
        case QPainterPath::CurveToDataElement:
            parts << point;
            break;
        }
    }
    return parts.join(' ');
}

QString programIconSvg()
{
    const ProgramIcon icon;
    QString stops;
    // QColor::name() gives "#rrggbb" without alpha, which is enough because the colours in the
    // shading are opaque.
    for (const auto &[at, colour] : icon.shading)
        stops += QString("      <stop offset=\"%1\" stop-color=\"%2\"/>\n")
                     .arg(svgNumber(at), colour.name());
    // The arguments fill %1 to %9 in their order: the gradient's centre and radius, its stops, the
    // shell with its outline colour, the chords with their ink, and the arrows. Since they are
    // passed in one call, a percent sign in one text is not taken for another's place marker.
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
                   "viewBox=\"0 0 32 32\">\n"
                   "  <defs>\n"
                   "    <radialGradient id=\"shell\" gradientUnits=\"userSpaceOnUse\" cx=\"%1\" "
                   "cy=\"%2\" r=\"%3\">\n%4    </radialGradient>\n"
                   "  </defs>\n"
                   "  <path d=\"%5\" fill=\"url(#shell)\" stroke=\"%6\" stroke-width=\"0.7\"/>\n"
                   "  <path d=\"%7\" fill=\"%8\"/>\n"
                   "  <path d=\"%9\" fill=\"#000000\"/>\n"
                   "</svg>\n")
        .arg(svgNumber(icon.highlight.x()), svgNumber(icon.highlight.y()),
             svgNumber(icon.shadingRadius), stops, svgPathData(icon.shell), icon.outline.name(),
             svgPathData(icon.chords), icon.ink.name(), svgPathData(icon.arrows));
}

QImage windowIcon()
{
    return canvas(32, 32, Qt::transparent);
}

// The sixteen colours of the classic VGA palette, which the 16-colour bitmaps use.
QList<QRgb> vgaPalette()
{
    // The position in this list becomes the pixel's index in the converted bitmap, so reordering
    // the colours changes the stored bytes though not the look.
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// The About button's wheels, drawn pixel by pixel: at 16 x 16 a hand-set wheel reads better than
// a scaled outline. '.' is the olive ground, 'k' black, 'g' grey, 'w' white.
// clang-format off
const QStringList aboutWheels {
    "...........gg...",
    ".........g.gg.g.",
    "..........gggg..",
    "........gggwwggg",
    ".....kk.gggwwggg",
    ".kk..kk..kgggg..",
    ".kkkkkkkkgkgg.g.",
    "..kkkkkkkk.gg...",
    "..kkkwwkkk......",
    "kkkkwwwwkkkk....",
    "kkkkwwwwkkkk....",
    "..kkkwwkkk......",
    "..kkkkkkkk......",
    ".kkkkkkkkkk.....",
    ".kk..kk..kk.....",
    ".....kk.........",
};
// clang-format on

const QRgb aboutOlive = qRgb(128, 128, 0);
// This grey and the olive must both be entries of vgaPalette(), so that the conversion in
// aboutButton() keeps them exactly. That function also recognises the grey by an exact comparison.
const QRgb aboutGrey = qRgb(128, 128, 128);

QImage aboutWheelsCell()
{
    // Each character of aboutWheels needs an entry here: a look-up of an unknown one in this
    // constant hash yields 0, which is a transparent pixel.
    const QHash<QChar, QRgb> colours {
        {'.', aboutOlive}, {'k', qRgb(0, 0, 0)}, {'g', aboutGrey}, {'w', qRgb(255, 255, 255)}};
    QImage cell = canvas(16, 16, QColor(aboutOlive));
    // The row is the first index and the column the second. The drawing must have at least 16 rows
    // of 16 characters, as the loops do not look at its size.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            cell.setPixel(x, y, colours[aboutWheels[y][x]]);
    return cell;
}

// The same wheels drawn as outlines for a screen with two device pixels to a pixel, without
// smoothing, so that they keep the sixteen colours.
QImage aboutWheelsCell2x()
{
    QImage cell = canvas(32, 32, QColor(aboutOlive));
    QPainter p(&cell);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(cogwheel({12, 20.5}, 11.5, 8.4, 8, 0, 4));
    p.setBrush(Qt::white);
    p.drawEllipse(circle({12, 20.5}, 3.8));
    p.setBrush(QColor(aboutGrey));
    // Turned by 22.5 degrees, half the pitch of its eight teeth, so that gaps instead of teeth
    // point straight left and down.
    p.drawPath(cogwheel({24, 7.5}, 8, 5.8, 8, 22.5, 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(circle({24, 7.5}, 2.4));
    return cell;
}

// Two cells side by side: the wheels as drawn, and disabled, where every dark pixel turns grey
// over a white shadow moved down and right by one pixel of the cell's scale.
QImage aboutButton(const QImage &cell, int shadow)
{
    // The cell is taken to be square, and its width sets the size of both halves. A cell of 16
    // gives a picture of 32 x 16.
    const int size = cell.width();
    // Black and grey both count as dark, so both wheels appear in the disabled half. The
    // comparison is exact, which is why the cells must be drawn without smoothing.
    auto dark = [&](int x, int y) {
        const QRgb pixel = cell.pixel(x, y);
        return pixel == qRgb(0, 0, 0) || pixel == aboutGrey;
    };
    QImage image = canvas(2 * size, size, QColor(aboutOlive));
    // The painter is a temporary and ends with this statement, so it no longer holds the image
    // when setPixel() changes it below.
    QPainter(&image).drawImage(0, 0, cell);
    // The shadow is set before the grey pixels, which must lie over it; in the other order it
    // would wipe out parts of the wheels. With a cell of 16 and a shadow of 1, the dark pixel (2,
    // 6) gives white at (19, 7) and then grey at (18, 6). The bounds keep the moved pixel inside
    // the picture.
    for (int y = 0; y + shadow < size; ++y)
        for (int x = 0; x + shadow < size; ++x)
            if (dark(x, y))
                image.setPixel(size + x + shadow, y + shadow, qRgb(255, 255, 255));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (dark(x, y))
                image.setPixel(size + x, y, aboutGrey);
    // The pixels hold palette colours already, so the conversion just finds their indices;
    // threshold dithering adds no pattern of its own.
    return image.convertToFormat(QImage::Format_Indexed8, vgaPalette(), Qt::ThresholdDither);
}

// The heads reach 10.5 + 8.5 / 2 = 14.75 units from the centre, which fits the half width of 16.
QImage transposeButton(int scale)
{
    QImage image = canvas(32 * scale, 32 * scale, QColor(240, 240, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(cycleArrows({16, 16}, 10.5, 3.2, 8.5, 160));
    return image;
}

// Crotchet and Quaver share the same head and stem. The beam comes from beamedPair(), so a quaver
// given to note() looks like a crotchet.
enum class Duration { Semibreve, Minim, Crotchet, Quaver };

// A five-line staff. Steps count lines and spaces upwards from the bottom line (E4 in the
// treble clef), so B4 on the middle line is step 4.
struct Staff
{
    qreal left;
    qreal right;
    qreal top;
    qreal gap;
    QColor colour;

    // Step 8 is the top line and each step is half a gap. With top 40.5 and gap 7, step 4 lies at
    // 54.5 and step 0 at 68.5. Tops ending in .5 put the one-pixel lines on pixel centres at scale
    // 1.
    qreal y(int step) const { return top + (8 - step) * gap / 2; }

    // Sets the painter to staff spaces around the point at x on the given step.
    void place(QPainter &p, qreal x, int step) const
    {
        // Moving comes before scaling, so that x and y are still in the figure's units. Callers
        // wrap this in save() and restore(), as it changes the painter for whatever is drawn next.
        p.translate(x, y(step));
        p.scale(gap, gap);
    }
};

struct Note
{
    // The middle of the head, in the figure's units. The step may go below 0 or above 8;
    // ledgerLines() then adds what is needed.
    qreal x;
    int step;
    Duration duration;
};

// A note on the middle line, step 4, gets its stem downwards.
bool stemUpFor(int step)
{
    return step < 4;
}

void drawStaffLines(QPainter &p, const Staff &staff)
{
    p.setPen(QPen(staff.colour, 1));
    for (int step = 0; step <= 8; step += 2)
        p.drawLine(QPointF(staff.left, staff.y(step)), QPointF(staff.right, staff.y(step)));
}

void barLine(QPainter &p, const Staff &staff, qreal x)
{
    p.setPen(QPen(staff.colour, 1));
    p.drawLine(QPointF(x, staff.y(8)), QPointF(x, staff.y(0)));
}

// The origin is on step 2, the G line round which the clef curls, and the numbers are in staff
// spaces with y downwards. The stroke runs from the tail up over the top loop and down into the
// curl. It has 21 points and 21 widths; add or remove them in pairs.
void trebleClef(QPainter &p, const Staff &staff, qreal x)
{
    p.save();
    staff.place(p, x, 2);
    brushStroke(p, {{-0.55, 2.2}, {-0.2, 2.55},  {0.35, 2.35}, {0.45, 1.5},    {0.22, -0.5},
                    {0.05, -2.3}, {0.2, -3.7},   {0.55, -4.4}, {0.8, -3.9},    {0.6, -3.0},
                    {-0.1, -2.1}, {-0.95, -1.1}, {-1.15, 0.1}, {-0.6, 1.0},    {0.35, 1.15},
                    {1.1, 0.4},   {0.95, -0.55}, {0.2, -0.95}, {-0.35, -0.45}, {-0.15, 0.2},
                    {0.35, 0.3}},
                {0.2,  0.2,  0.18, 0.2, 0.22, 0.2, 0.16, 0.12, 0.16, 0.2, 0.28,
                 0.36, 0.36, 0.26, 0.2, 0.24, 0.2, 0.12, 0.1,  0.08, 0.08},
                staff.colour);
    p.setPen(Qt::NoPen);
    p.setBrush(staff.colour);
    // The ball covers the beginning of the stroke at the tail.
    p.drawEllipse(circle({-0.45, 2.05}, 0.38));
    p.restore();
}

// A letter C about two staff spaces high, centred on the middle line. The stroke starts at its
// upper end, where the dot then covers the beginning.
void commonTime(QPainter &p, const Staff &staff, qreal x)
{
    p.save();
    staff.place(p, x, 4);
    brushStroke(p,
                {{0.55, -0.55},
                 {0.1, -0.95},
                 {-0.5, -0.65},
                 {-0.7, 0},
                 {-0.5, 0.65},
                 {0.05, 0.97},
                 {0.6, 0.65}},
                {0.12, 0.15, 0.3, 0.36, 0.3, 0.15, 0.1}, staff.colour);
    p.setPen(Qt::NoPen);
    p.setBrush(staff.colour);
    p.drawEllipse(circle({0.42, -0.38}, 0.22));
    p.restore();
}

// One stroke centred on the middle line, from 1.5 spaces above it to 1.4 below; the strong changes
// of width make the zigzag look written with a broad nib.
void crotchetRest(QPainter &p, const Staff &staff, qreal x)
{
    p.save();
    staff.place(p, x, 4);
    brushStroke(p,
                {{-0.3, -1.5},
                 {0.05, -1.1},
                 {0.3, -0.75},
                 {-0.25, -0.1},
                 {0.3, 0.55},
                 {-0.25, 0.7},
                 {0.0, 1.4}},
                {0.08, 0.35, 0.45, 0.15, 0.5, 0.18, 0.1}, staff.colour);
    p.restore();
}

// Lines lie on even steps outside 0 to 8. Step -2 gets one line and step -1 none, because that
// note hangs directly below the staff; step 10 gets one and step 9 none.
void ledgerLines(QPainter &p, const Staff &staff, qreal x, int step)
{
    p.setPen(QPen(staff.colour, 1));
    const qreal half = staff.gap * 0.95;
    for (int s = -2; s >= step; s -= 2)
        p.drawLine(QPointF(x - half, staff.y(s)), QPointF(x + half, staff.y(s)));
    for (int s = 10; s <= step; s += 2)
        p.drawLine(QPointF(x - half, staff.y(s)), QPointF(x + half, staff.y(s)));
}

// An ellipse round the origin, turned counter-clockwise by the given angle.
QPainterPath ellipse(qreal rx, qreal ry, qreal degrees)
{
    QPainterPath path;
    path.addEllipse(QPointF(), rx, ry);
    // The angle is negated because a positive rotation appears clockwise where y grows downwards.
    return QTransform().rotate(-degrees).map(path);
}

// The head alone, centred on x; returns the stem's end for the given direction.
QPointF noteHead(QPainter &p, const Staff &staff, qreal x, int step, Duration duration, bool stemUp)
{
    // Drawn before the painter is moved and scaled, because ledger lines are placed in the
    // figure's units.
    ledgerLines(p, staff, x, step);
    p.save();
    staff.place(p, x, step);
    p.setPen(Qt::NoPen);
    p.setBrush(staff.colour);
    QPainterPath head;
    // With the odd-even rule, the second, smaller ellipse of a semibreve or minim leaves an
    // opening in the head. Its different tilt gives the opening its slanted shape.
    head.setFillRule(Qt::OddEvenFill);
    switch (duration) {
    case Duration::Semibreve:
        head.addPath(ellipse(0.8, 0.5, 0));
        head.addPath(ellipse(0.38, 0.26, 50));
        break;
    case Duration::Minim:
        head.addPath(ellipse(0.62, 0.43, 20));
        head.addPath(ellipse(0.5, 0.18, 50));
        break;
    case Duration::Crotchet:
    case Duration::Quaver:
        head.addPath(ellipse(0.62, 0.43, 20));
        break;
    }
    p.drawPath(head);
    p.restore();
    // Stems stand on pixel centres so that they stay one crisp pixel wide.
    const qreal stemX = std::round(stemUp ? x + staff.gap * 0.56 : x - staff.gap * 0.56) + 0.5;
    // The stem is 3.4 gaps long, 23.8 with a gap of 7. For a stem up at x = 106 on step 2 of a
    // staff with top 40.5, the end is at (110.5, 61.5 - 23.8 = 37.7). A semibreve gets an end too,
    // which note() leaves unused.
    const qreal length = staff.gap * 3.4;
    return {stemX, stemUp ? staff.y(step) - length : staff.y(step) + length};
}

void stem(QPainter &p, const Staff &staff, QPointF end, int step)
{
    // At least one unit wide, so that a small gap does not make the stem fade: 7 * 0.13 = 0.91
    // becomes 1. The flat cap stops the line exactly at its end, where a beam may begin.
    p.setPen(QPen(staff.colour, qMax(1.0, staff.gap * 0.13), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(end.x(), staff.y(step)), end);
}

// The caller chooses the stem's direction, since it does not always follow from the step:
// figure4() keeps two voices apart by it.
void note(QPainter &p, const Staff &staff, const Note &n, bool stemUp)
{
    const QPointF end = noteHead(p, staff, n.x, n.step, n.duration, stemUp);
    if (n.duration != Duration::Semibreve)
        stem(p, staff, end, n.step);
}

// Two quavers joined by a beam, stems up.
void beamedPair(QPainter &p, const Staff &staff, const Note &first, const Note &second)
{
    const QPointF a = noteHead(p, staff, first.x, first.step, first.duration, true);
    const QPointF b = noteHead(p, staff, second.x, second.step, second.duration, true);
    // The beam follows the notes but tilts by at most half a gap. As y grows downwards, a negative
    // slope rises to the right.
    const qreal slope = qBound(-staff.gap * 0.5, b.y() - a.y(), staff.gap * 0.5);
    // The beam is laid at the higher of the two possible heights, so neither stem becomes shorter
    // than normal. With gap 7 and stem ends at 50.7 and 43.7, the slope is limited from -7 to
    // -3.5, the start moves up to 47.2 and the end stays at 43.7.
    const QPointF start(a.x(), qMin(a.y(), b.y() - slope));
    const QPointF end(b.x(), start.y() + slope);
    stem(p, staff, start, first.step);
    stem(p, staff, end, second.step);
    const qreal thickness = staff.gap * 0.5;
    QPainterPath beam;
    beam.moveTo(start);
    beam.lineTo(end);
    // The thickness goes down from the stem ends, towards the heads, so that the stems do not
    // stick out above the beam.
    beam.lineTo(end + QPointF(0, thickness));
    beam.lineTo(start + QPointF(0, thickness));
    beam.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(staff.colour);
    p.drawPath(beam);
}

// The score editor shows the active staff in blue and hidden notes in grey.
const QColor activeBlue(0, 0, 210);
const QColor hiddenGrey(155, 155, 155);

QFont chordFont()
{
    QFont font("Liberation Serif");
    font.setPixelSize(14);
    font.setBold(true);
    return font;
}

// The x is the left edge of the text, not its middle, and a shared baseline keeps names of
// different heights on one line.
void chordName(QPainter &p, qreal x, qreal baseline, const QString &name)
{
    p.setPen(Qt::black);
    p.setFont(chordFont());
    p.drawText(QPointF(x, baseline), name);
}

// A score excerpt: the melody staff, active and framed, over the chord staff whose notes are
// hidden, with the chord names written as the chord staff's lyrics.
QImage figure1(int scale)
{
    QImage image = canvas(365 * scale, 205 * scale, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The image grows with the scale while the drawing keeps its coordinates of 365 x 205; the
    // figures below with a scale work in the same way.
    p.scale(scale, scale);
    const Staff melody {6, 365, 40.5, 7, activeBlue};
    const Staff chords {6, 365, 146.5, 7, hiddenGrey};

    p.setPen(QPen(activeBlue, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 8.5, 359, 90));

    for (const Staff &staff : {melody, chords}) {
        drawStaffLines(p, staff);
        trebleClef(p, staff, 20);
        commonTime(p, staff, 44);
        barLine(p, staff, 206.5);
        barLine(p, staff, 348.5);
    }
    // The last note, on step -2, is the one that gets a ledger line.
    for (const Note &n : {Note {72, 0, Duration::Crotchet}, Note {144, 1, Duration::Crotchet},
                          Note {178, -1, Duration::Crotchet}, Note {220, 0, Duration::Minim},
                          Note {290, -2, Duration::Crotchet}})
        note(p, melody, n, stemUpFor(n.step));
    // The quavers are left out of the loop above because their stems must meet the beam.
    beamedPair(p, melody, {106, 2, Duration::Quaver}, {124, 3, Duration::Quaver});
    crotchetRest(p, melody, 324);

    // These notes share their x with the melody notes that sound with them, at 72, 144 and 220.
    // The names start 6 units further left, about where the heads begin.
    for (const Note &n : {Note {72, 5, Duration::Minim}, Note {144, 6, Duration::Minim},
                          Note {220, 7, Duration::Semibreve}})
        note(p, chords, n, stemUpFor(n.step));
    chordName(p, 66, 124, "C");
    chordName(p, 138, 124, "Dm");
    chordName(p, 214, 124, "C/E");
    return image;
}

// The melody staff after the chord staff has been layered onto it.
QImage figure4(int scale)
{
    QImage image = canvas(577 * scale, 119 * scale, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    const Staff melody {6, 577, 46.5, 7, activeBlue};
    // The same lines in the other colour, so that the grey notes land on the melody's staff.
    const Staff hidden {melody.left, melody.right, melody.top, melody.gap, hiddenGrey};
    drawStaffLines(p, melody);
    trebleClef(p, melody, 20);
    commonTime(p, melody, 44);
    for (const qreal x : {230.5, 400.5, 570.5})
        barLine(p, melody, x);

    const QStringList names {"C", "Dm", "C/E", "G/H", "C", "G"};
    const qreal beat = 38;
    for (int i = 0; i < names.size(); ++i) {
        // Two chords to a bar: i / 2 is a whole-number division that gives the bar, 170 wide, and
        // i % 2 selects its first or third beat. For i = 3 this is 74 + 170 + 76 = 320, where the
        // melody has its minim.
        const qreal x = 74 + (i / 2) * 170 + (i % 2) * 2 * beat;
        // The grey notes come before the melody, so that the blue lies on top where the two touch.
        note(p, hidden, {x, -1, Duration::Minim}, false);
        chordName(p, x - 6, 24, names[i]);
    }
    // All stems point up here, even from step 5 where stemUpFor() would turn them down, because
    // the layered chord notes take the downward side.
    for (const Note &n : {Note {74, 2, Duration::Crotchet}, Note {150, 3, Duration::Crotchet},
                          Note {188, 1, Duration::Crotchet}, Note {244, 2, Duration::Crotchet},
                          Note {282, 5, Duration::Crotchet}, Note {320, 4, Duration::Minim},
                          Note {414, 5, Duration::Crotchet}, Note {490, 2, Duration::Crotchet}})
        note(p, melody, n, true);
    beamedPair(p, melody, {103, 0, Duration::Quaver}, {122, 1, Duration::Quaver});
    beamedPair(p, melody, {443, 0, Duration::Quaver}, {462, 2, Duration::Quaver});
    crotchetRest(p, melody, 530);
    return image;
}

namespace dialog {

const QColor face(212, 208, 200);
const QColor light(255, 255, 255);
const QColor shadow(128, 128, 128);
const QColor darkShadow(64, 64, 64);

QFont font(bool bold = false)
{
    QFont f("Liberation Sans");
    f.setPixelSize(11);
    f.setBold(bold);
    // Without smoothing the text consists of whole black pixels like a screenshot, and
    // pixelsDoubled() can enlarge it cleanly.
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// A two-pixel bevel: raised for buttons and frames, sunken for fields.
void bevel(QPainter &p, QRect r, bool raised)
{
    // Raised and sunken differ just in which colours go to the upper left and the lower right, so
    // one routine serves both.
    const QColor outerLight = raised ? face : shadow;
    const QColor innerLight = raised ? light : darkShadow;
    const QColor outerDark = raised ? darkShadow : light;
    const QColor innerDark = raised ? shadow : face;
    // The lower right colour is drawn last and so owns the two corners that the sides share.
    // QRect's right and bottom are inclusive, which keeps the lines inside the box.
    auto frame = [&](QRect box, QColor topLeft, QColor bottomRight) {
        p.setPen(topLeft);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
    };
    frame(r, outerLight, outerDark);
    frame(r.adjusted(1, 1, -1, -1), innerLight, innerDark);
}

// The point is the left end of the baseline, not the top left corner of the text.
void text(QPainter &p, QPoint at, const QString &s)
{
    p.setFont(font());
    p.setPen(Qt::black);
    p.drawText(at, s);
}

void button(QPainter &p, QRect r, const QString &caption, bool isDefault)
{
    p.fillRect(r, face);
    if (isDefault) {
        p.setPen(Qt::black);
        // With a pen of one pixel, drawRect() covers one pixel more than the given width and
        // height, hence the -1. The rectangle then shrinks so that the bevel lies inside the black
        // frame.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    bevel(p, r, true);
    p.setFont(font());
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, caption);
}

// A small button with a triangle pointing down or up, as on combo boxes and scroll bars.
void arrowButton(QPainter &p, QRect r, bool down)
{
    p.fillRect(r, face);
    bevel(p, r, true);
    const QPoint c = r.center() + QPoint(0, down ? 0 : -1);
    p.setPen(Qt::black);
    // Four rows of 7, 5, 3 and 1 pixels form the triangle. They start at the broad side and go
    // down or up towards the tip.
    for (int i = 0; i < 4; ++i) {
        const int y = down ? c.y() - 1 + i : c.y() + 2 - i;
        p.drawLine(c.x() - 3 + i, y, c.x() + 3 - i, y);
    }
}

void comboBox(QPainter &p, QRect r, const QString &value)
{
    p.fillRect(r, Qt::white);
    bevel(p, r, false);
    // The button is inset by two pixels at the top, right and bottom, so that it leaves the
    // field's sunken bevel visible.
    arrowButton(p, QRect(r.right() - 17, r.top() + 2, 16, r.height() - 4), true);
    text(p, QPoint(r.left() + 4, r.bottom() - 5), value);
}

void groupBox(QPainter &p, QRect r, const QString &title)
{
    // A dark and a light frame one pixel apart look like an etched groove. Their adjustments keep
    // both within the rectangle.
    p.setPen(shadow);
    p.drawRect(r.adjusted(0, 0, -2, -2));
    p.setPen(light);
    p.drawRect(r.adjusted(1, 1, -1, -1));
    const int width = QFontMetrics(font()).horizontalAdvance(title) + 4;
    // A strip in the dialog's colour interrupts the groove behind the title, with two pixels to
    // spare on each side. It has to follow the frames and precede the text.
    p.fillRect(QRect(r.left() + 7, r.top() - 6, width, 12), face);
    text(p, QPoint(r.left() + 9, r.top() + 4), title);
}

// Tabs along the top of the page; the active one stands two pixels higher and joins the page.
void tabs(QPainter &p, QRect page, const QStringList &titles, int active)
{
    const QFontMetrics metrics(font());
    int x = page.left();
    QRect activeTab;
    for (int i = 0; i < titles.size(); ++i) {
        const int width = metrics.horizontalAdvance(titles[i]) + 12;
        // The tab's height of 19 from 18 above the page makes its last row coincide with the
        // page's first row.
        QRect tab(x, page.top() - 18, width, 19);
        if (i == active)
            tab.adjust(-2, -2, 2, 0);
        p.setPen(light);
        p.drawLine(tab.bottomLeft(), tab.topLeft() + QPoint(0, 2));
        p.drawLine(tab.topLeft() + QPoint(2, 0), tab.topRight() - QPoint(2, 0));
        p.setPen(darkShadow);
        p.drawLine(tab.topRight() + QPoint(0, 2), tab.bottomRight());
        p.setPen(shadow);
        p.drawLine(tab.topRight() + QPoint(-1, 1), tab.bottomRight() - QPoint(1, 0));
        // The active tab has grown two pixels to the left, so its title is moved back by two and
        // keeps its horizontal place.
        text(p, QPoint(tab.left() + 6 + (i == active ? 2 : 0), tab.top() + 13), titles[i]);
        if (i == active)
            activeTab = tab;
        // Advances by the normal width, so the active tab's extra pixels overlap its neighbours
        // instead of pushing them along.
        x += width;
    }
    // The page's bevel follows the tabs and crosses the active one; the two lines below then paint
    // over both bevel rows there, which joins tab and page. For this, active must be a valid index
    // into the titles.
    bevel(p, page, true);
    p.setPen(face);
    p.drawLine(activeTab.left() + 1, page.top(), activeTab.right() - 2, page.top());
    p.drawLine(activeTab.left() + 1, page.top() + 1, activeTab.right() - 2, page.top() + 1);
}

void titleBar(QPainter &p, QRect r, const QString &caption)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(10, 36, 106));
    g.setColorAt(1, QColor(166, 202, 240));
    p.fillRect(r, g);
    p.setFont(font(true));
    p.setPen(Qt::white);
    p.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);
    const QRect close(r.right() - 17, r.top() + 2, 16, 14);
    p.fillRect(close, face);
    bevel(p, close, true);
    p.setPen(QPen(Qt::black, 1));
    const QPoint c = close.center();
    // Each diagonal is drawn twice, one pixel apart, which makes the cross two pixels thick.
    for (int i = 0; i < 2; ++i) {
        p.drawLine(c + QPoint(-4 + i, -3), c + QPoint(3 + i, 4));
        p.drawLine(c + QPoint(-4 + i, 4), c + QPoint(3 + i, -3));
    }
}

// The dialog with one of its two tabs open.
void staffLyrics(QPainter &p, QPoint origin, bool lyricTab)
{
    // The dialog is drawn from its own zero point, and restoring the painter lets figure23() draw
    // it again at another origin.
    p.save();
    p.translate(origin);
    const QRect window(0, 0, 233, 235);
    p.fillRect(window, face);
    bevel(p, window, true);
    titleBar(p, QRect(3, 3, 227, 18), "Staff Lyrics");
    const QRect page(8, 48, 217, 148);
    tabs(p, page, {"Configuration", "Lyric 1"}, lyricTab ? 1 : 0);
    if (lyricTab) {
        const QRect box(16, 58, 201, 128);
        p.fillRect(box, Qt::white);
        bevel(p, box, false);
        const QRect bar(box.right() - 17, box.top() + 2, 16, box.height() - 4);
        p.fillRect(bar, QColor(236, 234, 230));
        arrowButton(p, QRect(bar.left(), bar.top(), 16, 16), false);
        arrowButton(p, QRect(bar.left(), bar.bottom() - 15, 16, 16), true);
        const QStringList lines {"C Dm C/E G/H C", "F G C F D Em", "D/F# G A/C# A D", "Em A D"};
        // Baselines stand 13 pixels apart, the first 14 below the top of the box: 72, 85, 98 and
        // 111.
        for (int i = 0; i < lines.size(); ++i)
            text(p, QPoint(box.left() + 4, box.top() + 14 + 13 * i), lines[i]);
    } else {
        text(p, QPoint(20, 74), "Line Count:");
        comboBox(p, QRect(94, 60, 115, 21), "1 Lyric Line");
        groupBox(p, QRect(18, 104, 199, 52), "Staff Placement");
        text(p, QPoint(30, 132), "Alignment:");
        comboBox(p, QRect(94, 118, 107, 21), "Top");
    }
    button(p, QRect(88, 204, 66, 23), "OK", true);
    button(p, QRect(159, 204, 66, 23), "Cancel", false);
    p.restore();
}

} // namespace dialog

// Two screenshots of the lyrics dialog with a grey strip between them.
QImage figure23()
{
    // Each dialog is 233 wide, so the second one at 296 ends at 529, the picture's width, and 63
    // pixels of grey remain between them.
    QImage image = canvas(529, 235, QColor(192, 192, 192));
    QPainter p(&image);
    dialog::staffLyrics(p, {0, 0}, false);
    dialog::staffLyrics(p, {296, 0}, true);
    return image;
}

QImage wordmark(int scale)
{
    QImage image = canvas(100 * scale, 31 * scale, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // The letter shapes depend on this font being installed; a substitute would still be fitted
    // into the same box but look different.
    QFont font("URW Bookman");
    font.setWeight(QFont::DemiBold);
    font.setPixelSize(100);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(fittedText("Fenwold", font, {3, 2, 94, 21}));
    for (int x = 4; x < 96; x += 4)
        p.fillRect(x, 27, 2, 2, Qt::black);
    return image;
}

// Sets both the turn per frame and the width of the sheet. The sheet itself does not record the
// number.
constexpr int animationFrames = 6;

// The gear train of the animation: a large wheel at the bottom left drives a small one at the
// right, which drives a third whose left part shows in the bottom right corner.
QImage cogwheelFrame(int frame, int scale)
{
    QImage image(64 * scale, 64 * scale, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    QLinearGradient ground(0, 0, 64, 64);
    ground.setColorAt(0, QColor(232, 226, 210));
    ground.setColorAt(1, QColor(150, 142, 124));
    // The image was not filled when it was made, so this must cover it wholly. Under the scaling
    // the rectangle is at least as large as the image, and the excess is clipped.
    p.fillRect(image.rect(), ground);

    const QPointF driver(22, 43);
    QLinearGradient silver(0, 6, 0, 24);
    silver.setColorAt(0, QColor(252, 252, 255));
    silver.setColorAt(0.45, QColor(160, 165, 172));
    silver.setColorAt(0.7, QColor(205, 208, 214));
    silver.setColorAt(1, QColor(130, 134, 140));
    p.setPen(QPen(QColor(80, 80, 86), 0.8));
    p.setBrush(silver);
    // The arrow runs clockwise from 168 to 70 degrees, the same way as the large wheel, whose
    // angle falls from frame to frame. It is drawn first so that the wheels lie over it.
    p.drawPath(arcArrow({20, 29}, 16, 168, -98, 4.6, 10.5, 7.5));

    // One tooth's turn over the whole animation, so that the last frame leads back to the first.
    const Gear large {driver, 12, 3.2, 90 - frame * (360.0 / 12) / animationFrames};
    // The large wheel turns 30 / 6 = 5 degrees a frame. Over the whole animation its 30 degrees
    // turn this wheel by 30 * 12 / 8 = 45 and the third by 45 * 8 / 13, about 27.7. Each is one
    // pitch of that wheel, so the loop closes for all three.
    const Gear small = large.meshed(30, 8);
    const Gear third = small.meshed(-50, 13);
    p.setPen(Qt::NoPen);
    for (const auto &[gear, hole] : {std::pair {large, 5.0}, {small, 3.0}, {third, 6.0}}) {
        // The gradient's centre lies up and left of the wheel's, as if light fell from there.
        QRadialGradient metal(gear.centre - QPointF(gear.pitchRadius() / 2, gear.pitchRadius() / 2),
                              gear.pitchRadius() * 2);
        metal.setColorAt(0, QColor(70, 70, 70));
        metal.setColorAt(0.6, Qt::black);
        p.setBrush(metal);
        p.drawPath(gear.path(hole));
        p.setBrush(Qt::black);
        // The axle fills 45 percent of the hole's radius, which leaves a ring of the ground
        // visible around it.
        p.drawEllipse(circle(gear.centre, hole * 0.45));
    }
    return image;
}

QImage cogwheels(int scale)
{
    const int size = 64 * scale;
    // The sheet needs no fill, because the frames side by side cover it: at scale 1 it is 384 x 64
    // and frame 2 begins at x = 128.
    QImage sheet(size * animationFrames, size, QImage::Format_ARGB32);
    QPainter p(&sheet);
    for (int frame = 0; frame < animationFrames; ++frame)
        p.drawImage(frame * size, 0, cogwheelFrame(frame, scale));
    return sheet;
}

// A 16-colour icon: black at sixteen levels of opacity, so that the wheel keeps smooth edges.
QImage aboutIcon(int scale)
{
    const int size = 32 * scale;
    QImage drawing = canvas(size, size, Qt::transparent);
    QPainter p(&drawing);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(cogwheel({16, 16}, 15.5, 11.3, 8, 22.5, 6.3));
    // Ends the painting before the pixels are read back below.
    p.end();

    QImage icon(size, size, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int level = 0; level < 16; ++level)
        table << qRgba(0, 0, 0, level * 17);
    // The table must be there before the pixels are set, as setPixel() checks an index against it.
    icon.setColorTable(table);
    // Rounds the alpha to the nearest of the sixteen levels, which are 17 apart: 8 becomes level
    // 0, 9 becomes level 1, 128 becomes level 8 and 255 becomes level 15.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            icon.setPixel(x, y, uint((qAlpha(drawing.pixel(x, y)) + 8) / 17));
    return icon;
}

// Reports a failure with its path and returns false, which stops the chains of && in the callers.
// A quality of -1 means the format's default.
bool save(const QImage &image, const QString &path, const char *format, int quality = -1)
{
    if (image.save(path, format, quality))
        return true;
    std::fprintf(stderr, "draw-pictures: cannot write %s\n", qPrintable(path));
    return false;
}

bool saveText(const QString &text, const QString &path)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    // The flush is part of the check because write() may merely fill a buffer; a full disk can
    // show itself as late as here.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        return true;
    std::fprintf(stderr, "draw-pictures: cannot write %s\n", qPrintable(path));
    return false;
}

// Drops the alpha channel for pictures on an opaque ground. The About button's bitmap does not go
// through here, as it would lose its palette.
QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// A picture that is pixel work already (a screenshot): each pixel becomes a square of four.
QImage pixelsDoubled(const QImage &image)
{
    // The fast transformation repeats pixels without blending, so the text and bevels of the
    // dialogs stay sharp.
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool drawPictures(const QDir &dir)
{
    // The first picture that cannot be written ends the chain: the later ones are not drawn, and
    // those before it stay on disk. The folder must exist, as save() does not create it.
    return save(programIcon(32), dir.filePath("programicon.png"), "PNG")
        && save(windowIcon(), dir.filePath("windowicon.png"), "PNG")
        && save(aboutButton(aboutWheelsCell(), 1), dir.filePath("aboutbutton.bmp"), "BMP")
        && save(rgb(transposeButton(1)), dir.filePath("transposebutton.bmp"), "BMP")
        && save(rgb(figure1(1)), dir.filePath("figure1.jpg"), "JPG", 90)
        && save(rgb(figure23()), dir.filePath("figure23.jpg"), "JPG", 100)
        && save(rgb(figure4(1)), dir.filePath("figure4.jpg"), "JPG", 90)
        && save(rgb(wordmark(1)), dir.filePath("wordmark.bmp"), "BMP")
        && save(rgb(cogwheels(1)), dir.filePath("cogwheels.bmp"), "BMP")
        && save(aboutIcon(1), dir.filePath("abouticon.png"), "PNG");
}

// The same pictures for screens with two device pixels to a pixel, named as Qt looks them up.
bool drawPictures2x(const QDir &dir)
{
    // The shadow of the About button is 2 here, one pixel of the normal size. The dialogs are
    // doubled from the finished picture, since figure23() takes no scale.
    return save(programIcon(64), dir.filePath("programicon@2x.png"), "PNG")
        && save(aboutButton(aboutWheelsCell2x(), 2), dir.filePath("aboutbutton@2x.bmp"), "BMP")
        && save(rgb(transposeButton(2)), dir.filePath("transposebutton@2x.bmp"), "BMP")
        && save(rgb(figure1(2)), dir.filePath("figure1@2x.jpg"), "JPG", 90)
        && save(rgb(pixelsDoubled(figure23())), dir.filePath("figure23@2x.jpg"), "JPG", 100)
        && save(rgb(figure4(2)), dir.filePath("figure4@2x.jpg"), "JPG", 90)
        && save(rgb(wordmark(2)), dir.filePath("wordmark@2x.bmp"), "BMP")
        && save(rgb(cogwheels(2)), dir.filePath("cogwheels@2x.bmp"), "BMP")
        && save(aboutIcon(2), dir.filePath("abouticon@2x.png"), "PNG");
}

bool drawDesktopIcons(const QDir &hicolor)
{
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // Both place markers receive the same number, so 16 gives "16x16/apps". mkpath() also
        // succeeds where the folder exists, which lets the program be run again.
        const QString folder = QString("%1x%1/apps").arg(size);
        if (!hicolor.mkpath(folder)
            || !save(programIcon(size), hicolor.filePath(folder + "/lirenza.png"), "PNG"))
            return false;
    }
    return hicolor.mkpath("scalable/apps")
        && saveText(programIconSvg(), hicolor.filePath("scalable/apps/lirenza.svg"));
}

} // namespace

int main(int argc, char *argv[])
{
    // Needed before fonts are used for the pictures. It also takes Qt's own options out of argc
    // and argv, so the check below counts what is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-pictures <pictures folder>\n");
        return 2;
    }
    const QDir pictures(QString::fromLocal8Bit(argv[1]));
    // The icons folder is found relative to the pictures folder, not to the working directory:
    // resources/pictures leads to resources/icons/hicolor.
    const QDir hicolor(pictures.absoluteFilePath("../icons/hicolor"));
    // The three steps run in this order and stop at the first failure, which gives exit code 1;
    // wrong usage gives 2.
    return drawPictures(pictures) && drawPictures2x(pictures) && drawDesktopIcons(hicolor) ? 0 : 1;
}
