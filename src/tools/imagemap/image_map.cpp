/*
 * Turns the image-map editor's state into HTML text and drawing instructions, without any widgets.
 * ImageMapSkeleton gives the starting output and its caret, ImgMapperState records presses, drags
 * and releases for the chosen tool and answers each with a list of DrawStep values, and areaLine
 * turns the recorded shape into one area line through AreaLine. PaintDrawing is the only code here
 * that paints, applying those steps to a layer image. The state expects mouseDown before mouseMove
 * and mouseUp; moves while the button is up draw nothing.
 */
#include "tools/imagemap/image_map.h"

#include <QPainter>

namespace
{

const QString CrLf = QStringLiteral("\r\n");
const QChar Quote = QLatin1Char('"');

QString Quoted(const QString &value)
{
    return Quote + value + Quote;
}

// How far before the end of the skeleton the caret goes: CR LF and "</map>".
constexpr qsizetype SkeletonCaretBackOff = 8;

// to and radius default to an empty point and 0 for the kinds that do not use them.
DrawStep Step(DrawStep::Kind kind, const QColor &colour, QPoint from, QPoint to = QPoint(),
              int radius = 0)
{
    DrawStep step;
    step.kind = kind;
    step.colour = colour;
    step.from = from;
    step.to = to;
    step.radius = radius;
    return step;
}

DrawStep ClearStep()
{
    // A default step has kind Clear, which wipes the whole layer.
    return DrawStep();
}

} // namespace

MapSkeleton ImageMapSkeleton(const QString &fileName)
{
    const QString upper = fileName.toUpper();
    MapSkeleton skeleton;
    // Example: "map.gif" gives <img src="map.gif" usemap="#MAP.GIF" border=0 alt="map.gif">, an
    // empty line, <map name="MAP.GIF">, an empty line and </map>.
    skeleton.text = QStringLiteral("<img src=") + Quoted(fileName) + QStringLiteral(" usemap=") +
                    Quoted(QLatin1Char('#') + upper) + QStringLiteral(" border=0 alt=") +
                    Quoted(fileName) + QLatin1Char('>') + CrLf + CrLf +
                    QStringLiteral("<map name=") + Quoted(upper) + QLatin1Char('>') + CrLf + CrLf +
                    QStringLiteral("</map>");
    // Backing off 8 leaves the caret just after the CR LF that ends the <map> line.
    skeleton.caret = skeleton.text.size() - SkeletonCaretBackOff;
    return skeleton;
}

QString AreaLine(MapShape shape, const QString &coords, const QString &href, const QString &target)
{
    QString name;
    switch (shape) {
    case MapShape::Circle:
        name = QStringLiteral("circle");
        break;
    case MapShape::Rectangle:
        name = QStringLiteral("rect");
        break;
    case MapShape::Polygon:
        name = QStringLiteral("polygon");
        break;
    case MapShape::None:
        // No tool gives no line rather than an area without a shape.
        return QString();
    }
    // Coordinates are written bare, href and target in quotes: Rectangle, "10,20,40,50", "a.htm"
    // and "_self" give <area shape=rect coords=10,20,40,50 href="a.htm" target="_self"> followed
    // by CR LF.
    return QStringLiteral("<area shape=") + name + QStringLiteral(" coords=") + coords +
           QStringLiteral(" href=") + Quoted(href) + QStringLiteral(" target=") + Quoted(target) +
           QLatin1Char('>') + CrLf;
}

Drawing ImgMapperState::chooseTool(MapShape shape)
{
    // Only the tool changes; PolyCoords and the vertex positions stay, so a polygon under way can
    // be continued after switching back to it.
    m_tool = shape;
    return {ClearStep()};
}

Drawing ImgMapperState::mouseDown(QPoint at)
{
    Drawing drawing;
    // The first press of a polygon marks its start with a black dot and a yellow one to its right,
    // and makes the press point the previous vertex so that the release draws from it. The vertex
    // text itself is only added on release.
    if (m_tool == MapShape::Polygon && PolyCoords.isEmpty()) {
        drawing << Step(DrawStep::Dot, MapBlack, at)
                << Step(DrawStep::Dot, MapYellow, at + QPoint(1, 0));
        x3 = at.x();
        y3 = at.y();
    }
    // Every press, whatever the tool, sets the circle centre or first corner.
    x1 = at.x();
    y1 = at.y();
    MouseIsDown = true;
    return drawing;
}

Drawing ImgMapperState::mouseMove(QPoint at)
{
    if (!MouseIsDown) return {};
    const QPoint origin(*x1, *y1);
    if (m_tool == MapShape::Circle) {
        // Only the horizontal distance counts, and only to the right.
        const int d = at.x() - origin.x();
        // Moves of at most 1 pixel to the right, or to the left, draw nothing and leave CircleSize
        // as it was. Example: centre (10,20) and mouse at (35,50) give d 25, a black circle of
        // radius 25 between yellow ones of 24 and 26.
        if (d <= 1) return {};
        CircleSize = d;
        return {ClearStep(), Step(DrawStep::Circle, MapBlack, origin, QPoint(), d),
                Step(DrawStep::Circle, MapYellow, origin, QPoint(), d + 1),
                Step(DrawStep::Circle, MapYellow, origin, QPoint(), d - 1)};
    }
    if (m_tool == MapShape::Rectangle) {
        // Drawn only from the top-left corner towards the bottom right.
        if (at.x() - origin.x() <= 1 || at.y() - origin.y() <= 1) return {};
        // Example: dragging from (10,20) to (40,50) draws a black box with yellow boxes
        // (11,21)-(39,49) inside and (9,19)-(41,51) outside; the far corner is kept for coords.
        x2 = at.x();
        y2 = at.y();
        const QPoint one(1, 1);
        return {ClearStep(), Step(DrawStep::Box, MapBlack, origin, at),
                Step(DrawStep::Box, MapYellow, origin + one, at - one),
                Step(DrawStep::Box, MapYellow, origin - one, at + one)};
    }
    return {};
}

Drawing ImgMapperState::mouseUp(QPoint at)
{
    Drawing drawing;
    // Each polygon release adds the release point as a vertex and draws a line to it from the
    // previous one; the first release of a polygon starts from its own press point.
    if (m_tool == MapShape::Polygon && x3 && y3) {
        const QPoint previous(*x3, *y3);
        const QPoint right(1, 0);
        drawing << Step(DrawStep::Line, MapBlack, previous, at)
                << Step(DrawStep::Line, MapYellow, previous + right, at + right);
        PolyCoords +=
            QString::number(at.x()) + QLatin1Char(',') + QString::number(at.y()) + QLatin1Char(',');
        x3 = at.x();
        y3 = at.y();
    }
    MouseIsDown = false;
    return drawing;
}

Drawing ImgMapperState::clearPolygon()
{
    // Only the vertex text is emptied; x3 and y3 stay, and the next polygon press replaces them
    // because PolyCoords is then empty.
    PolyCoords.clear();
    return {ClearStep()};
}

QString ImgMapperState::coords() const
{
    const auto n = [](int v) { return QString::number(v); };
    const QChar comma = QLatin1Char(',');
    switch (m_tool) {
    case MapShape::Circle:
        // Circle text needs a radius dragged; its centre is the last press.
        if (!CircleSize) return QString();
        return n(*x1) + comma + n(*y1) + comma + n(*CircleSize);
    case MapShape::Rectangle:
        if (!x2) return QString();
        return n(*x1) + comma + n(*y1) + comma + n(*x2) + comma + n(*y2);
    case MapShape::Polygon:
        // Drops the trailing comma: "5,6,7,8," becomes "5,6,7,8"; with no vertex the text stays
        // empty.
        return PolyCoords.left(PolyCoords.size() - 1);
    case MapShape::None:
        break;
    }
    return QString();
}

QString ImgMapperState::areaLine(const QString &href, const QString &target) const
{
    const QString text = coords();
    return text.isEmpty() ? QString() : AreaLine(m_tool, text, href, target);
}

void PaintDrawing(QImage &layer, const Drawing &steps)
{
    QPainter painter(&layer);
    for (const DrawStep &step : steps) {
        switch (step.kind) {
        case DrawStep::Clear:
            // Source mode writes the transparent fill as it is, where the default SourceOver would
            // blend it and leave the layer unchanged; the default is restored for the steps that
            // follow.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(layer.rect(), Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        case DrawStep::Dot:
            painter.setPen(step.colour);
            painter.drawPoint(step.from);
            break;
        case DrawStep::Line:
            painter.setPen(step.colour);
            painter.drawLine(step.from, step.to);
            break;
        case DrawStep::Box: {
            // Four edges, so that both corners given are on the outline.
            painter.setPen(step.colour);
            const QPoint a = step.from, b = step.to;
            const QPoint corners[] = {a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y()), a};
            painter.drawPolyline(corners, 5);
            break;
        }
        case DrawStep::Circle:
            // A negative radius draws nothing.
            if (step.radius < 0) break;
            painter.setPen(step.colour);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(step.from), step.radius, step.radius);
            break;
        }
    }
}
