#pragma once
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QVector>

#include <optional>

// The image-map creator without its window: the code the output box starts
// with, the <area> lines, and the drawing rules of the picture area. All
// coordinates are pixels of the picture (origin top left), which shows the
// image unscaled, so they are image pixel coordinates.

enum class MapShape { None, Circle, Rectangle, Polygon };

// The output box's text once an image is open, with CR LF line ends, and
// where its caret goes: the start of the empty line before "</map>", so that
// area lines land in the order they are made with an empty line after them.
struct MapSkeleton {
    QString text;
    qsizetype caret = 0;
};

// fileName is the bare name with its extension; the map is named after it in
// upper case.
MapSkeleton ImageMapSkeleton(const QString &fileName);

// One area line, CR LF included. href and target are written as typed.
QString AreaLine(MapShape shape, const QString &coords, const QString &href, const QString &target);

// One instruction for the picture area's drawing layer.
struct DrawStep {
    enum Kind { Clear, Dot, Line, Box, Circle };
    Kind kind = Clear;
    QColor colour;
    QPoint from; // dot, line start, box corner, circle centre
    QPoint to;   // line end, opposite box corner
    int radius = 0;

    bool operator==(const DrawStep &other) const
    {
        return kind == other.kind && colour == other.colour && from == other.from &&
               to == other.to && radius == other.radius;
    }
};
using Drawing = QVector<DrawStep>;

// The outlines are black with yellow beside them, so they show on any image.
inline const QColor MapBlack{0x00, 0x00, 0x00};
inline const QColor MapYellow{0xff, 0xff, 0x00};

// What the window remembers between mouse events, and what each event draws.
// Variables that were never set are empty (std::nullopt, "" or false).
class ImgMapperState
{
public:
    MapShape tool() const { return m_tool; }
    // "&Clear Polygon" is usable only while the polygon tool is chosen.
    bool clearPolygonEnabled() const { return m_tool == MapShape::Polygon; }

    // A shape button: the drawing is cleared, a polygon under way is kept.
    Drawing chooseTool(MapShape shape);
    Drawing mouseDown(QPoint at);
    Drawing mouseMove(QPoint at);
    Drawing mouseUp(QPoint at);
    // "&Clear Polygon", and what follows the details dialog of "Shape &Done".
    Drawing clearPolygon();

    // The area line of the shape under way with the given link, or "" when
    // there is nothing to write (no tool, no radius or corner dragged yet, no
    // polygon vertex).
    QString areaLine(const QString &href, const QString &target) const;
    // The coordinate text of areaLine, "" when there is none.
    QString coords() const;

    std::optional<int> x1, y1; // last mouse down: circle centre, first corner
    std::optional<int> x2, y2; // far corner of the last rectangle drawn
    std::optional<int> x3, y3; // previous polygon vertex
    std::optional<int> CircleSize;
    bool MouseIsDown = false;
    QString PolyCoords; // "x,y," for every vertex so far

private:
    MapShape m_tool = MapShape::None;
};

// Carries out the steps on a drawing layer (transparent where nothing is
// drawn) the size of the picture area.
void PaintDrawing(QImage &layer, const Drawing &steps);
