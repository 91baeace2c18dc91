/*
 * Checks the image-map logic without the window: the skeleton text and caret from
 * ImageMapSkeleton, and the ImgMapperState that turns mouse presses, moves and releases into
 * coordinates, area lines and Drawing steps. Each test picks a shape with chooseTool, feeds mouse
 * events, then reads coords(), areaLine() or the returned Drawing. PaintDrawing turns a Drawing
 * into pixels on a transparent layer. Outlines are expected as one black shape flanked by two
 * yellow ones offset by a pixel. Some tests reuse one state across tool changes to check what
 * state survives the switch.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "tools/imagemap/image_map.h"

// Lets MapShape serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(MapShape)

// The image-map code and the drawing rules, without the window.
class TestImageMapMarkup : public QObject
{
    Q_OBJECT
private slots:
    void skeleton_data();
    void skeleton();
    void areaLine_data();
    void areaLine();
    void areasLandInOrderBeforeTheEmptyLine();
    void circleDragSetsTheRadius();
    void circleNeedsMoreThanOnePixelToTheRight_data();
    void circleNeedsMoreThanOnePixelToTheRight();
    void rectangleOnlyTowardsTheBottomRight_data();
    void rectangleOnlyTowardsTheBottomRight();
    void polygonClicksAddVertices();
    void clearPolygonStartsAfresh();
    void choosingAShapeKeepsAPolygonUnderWay();
    void movesWithoutButtonDrawNothing();
    void nothingToWrite_data();
    void nothingToWrite();
    void paintedOutlines();
};

namespace
{

const QString CrLf = QStringLiteral("\r\n");

// Press at `from`, move through `moves`, release at the last point.
void Drag(ImgMapperState &state, QPoint from, const QVector<QPoint> &moves)
{
    state.mouseDown(from);
    for (QPoint at : moves)
        state.mouseMove(at);
    // With no moves the release lands on the press point, so the drag acts as a click.
    state.mouseUp(moves.isEmpty() ? from : moves.last());
}

// Press and release with no move in between, so a circle or rectangle never records a shape (see
// nothingToWrite), while a polygon gains a vertex.
void Click(ImgMapperState &state, QPoint at)
{
    state.mouseDown(at);
    state.mouseUp(at);
}

} // namespace

// The map name is the file name upper-cased, blank kept; src and alt keep the name as given, and
// every line ends in CRLF.
void TestImageMapMarkup::skeleton_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::newRow("jpeg") << "photo.jpg"
                          << "<img src=\"photo.jpg\" usemap=\"#PHOTO.JPG\" border=0 "
                             "alt=\"photo.jpg\">\r\n\r\n<map name=\"PHOTO.JPG\">\r\n\r\n</map>";
    QTest::newRow("mixed case with blank")
        << "My Map.Gif"
        << "<img src=\"My Map.Gif\" usemap=\"#MY MAP.GIF\" border=0 alt=\"My Map.Gif\">\r\n\r\n"
           "<map name=\"MY MAP.GIF\">\r\n\r\n</map>";
}

void TestImageMapMarkup::skeleton()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    const MapSkeleton skeleton = ImageMapSkeleton(file);
    QCOMPARE(skeleton.text, text);
    // At the start of the empty line between the map line and "</map>".
    QCOMPARE(skeleton.text.mid(skeleton.caret), QStringLiteral("\r\n</map>"));
    QVERIFY(skeleton.text.left(skeleton.caret).endsWith(QStringLiteral("\">\r\n")));
}

// Circle radius is the horizontal distance from the press to the last move, 140 - 100 = 40, so the
// move to (120,55) leaves no trace. Rectangle coords are the press and the last move. Polygon
// coords are the click points in order. The last row keeps quotes and the ampersand in the link
// unescaped and still writes target="" when the target is empty.
void TestImageMapMarkup::areaLine_data()
{
    QTest::addColumn<MapShape>("shape");
    QTest::addColumn<QVector<QPoint>>("drag"); // press, moves, release at the last
    QTest::addColumn<QVector<QPoint>>("clicks");
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("line");

    QTest::newRow("circle")
        << MapShape::Circle << QVector<QPoint>{{100, 50}, {120, 55}, {140, 50}} << QVector<QPoint>{}
        << "a.html"
        << "_self"
        << "<area shape=circle coords=100,50,40 href=\"a.html\" target=\"_self\">\r\n";
    QTest::newRow("rectangle")
        << MapShape::Rectangle << QVector<QPoint>{{10, 20}, {60, 50}, {110, 80}}
        << QVector<QPoint>{} << "b.html"
        << "_blank"
        << "<area shape=rect coords=10,20,110,80 href=\"b.html\" target=\"_blank\">\r\n";
    QTest::newRow("polygon")
        << MapShape::Polygon << QVector<QPoint>{} << QVector<QPoint>{{1, 1}, {50, 1}, {25, 40}}
        << "c.html"
        << "_top"
        << "<area shape=polygon coords=1,1,50,1,25,40 href=\"c.html\" target=\"_top\">\r\n";
    QTest::newRow("empty target, link as typed")
        << MapShape::Rectangle << QVector<QPoint>{{0, 0}, {2, 2}} << QVector<QPoint>{}
        << "x.html?a=1&b=\"2\""
        << ""
        << "<area shape=rect coords=0,0,2,2 href=\"x.html?a=1&b=\"2\"\" target=\"\">\r\n";
}

void TestImageMapMarkup::areaLine()
{
    QFETCH(MapShape, shape);
    QFETCH(QVector<QPoint>, drag);
    QFETCH(QVector<QPoint>, clicks);
    QFETCH(QString, href);
    QFETCH(QString, target);
    QFETCH(QString, line);

    ImgMapperState state;
    state.chooseTool(shape);
    // The first point is the press; Drag releases at the last of the rest.
    if (!drag.isEmpty()) Drag(state, drag.first(), drag.mid(1));
    for (QPoint at : clicks)
        Click(state, at);
    QCOMPARE(state.areaLine(href, target), line);
}

// Each area line replaces the empty selection at the caret, and the expected text shows the caret
// ending after the inserted line, so the second area follows the first and both stay above the
// empty line before "</map>".
void TestImageMapMarkup::areasLandInOrderBeforeTheEmptyLine()
{
    const MapSkeleton skeleton = ImageMapSkeleton(QStringLiteral("photo.jpg"));
    StringTextModel output(skeleton.text);
    output.setSelection(skeleton.caret, 0);

    ImgMapperState state;
    state.chooseTool(MapShape::Circle);
    Drag(state, {100, 50}, {{140, 50}});
    output.replaceSelection(state.areaLine(QStringLiteral("one.html"), QStringLiteral("_self")));
    state.clearPolygon();
    state.chooseTool(MapShape::Polygon);
    for (QPoint at : {QPoint(1, 1), QPoint(50, 1), QPoint(25, 40)})
        Click(state, at);
    // A null target still yields target="".
    output.replaceSelection(state.areaLine(QStringLiteral("two.html"), QString()));

    QCOMPARE(output.text(),
             QStringLiteral("<img src=\"photo.jpg\" usemap=\"#PHOTO.JPG\" border=0 "
                            "alt=\"photo.jpg\">\r\n\r\n<map name=\"PHOTO.JPG\">\r\n"
                            "<area shape=circle coords=100,50,40 href=\"one.html\" "
                            "target=\"_self\">\r\n"
                            "<area shape=polygon coords=1,1,50,1,25,40 href=\"two.html\" "
                            "target=\"\">\r\n"
                            "\r\n</map>"));
}

// A circle press draws nothing; the move from (100,50) to (140,70) returns a clearing step and
// three circles round the press, black at radius 40 and yellow at 41 and 39. Counting the vertical
// 20 as well would give about 44.7, which the test rules out.
void TestImageMapMarkup::circleDragSetsTheRadius()
{
    ImgMapperState state;
    state.chooseTool(MapShape::Circle);
    QVERIFY(state.mouseDown({100, 50}).isEmpty());
    QVERIFY(state.MouseIsDown);
    const Drawing drawn = state.mouseMove({140, 70});
    QCOMPARE(drawn.size(), 4);
    QCOMPARE(drawn[0].kind, DrawStep::Clear);
    const QVector<std::pair<QColor, int>> circles{{MapBlack, 40}, {MapYellow, 41}, {MapYellow, 39}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(drawn[i + 1].kind, DrawStep::Circle);
        QCOMPARE(drawn[i + 1].from, QPoint(100, 50));
        QCOMPARE(drawn[i + 1].colour, circles[i].first);
        QCOMPARE(drawn[i + 1].radius, circles[i].second);
    }
    // Only the horizontal distance counts.
    QCOMPARE(state.CircleSize, std::optional<int>(40));
    // Releasing draws nothing more and leaves the coords as centre then radius.
    QVERIFY(state.mouseUp({140, 70}).isEmpty());
    QVERIFY(!state.MouseIsDown);
    QCOMPARE(state.coords(), QStringLiteral("100,50,40"));
}

// Rows give a horizontal distance of 1, 0 and -50; none of them draws, so CircleSize keeps the 40
// from the earlier drag.
void TestImageMapMarkup::circleNeedsMoreThanOnePixelToTheRight_data()
{
    QTest::addColumn<int>("to");
    QTest::newRow("one pixel") << 201;
    QTest::newRow("no distance") << 200;
    QTest::newRow("to the left") << 150;
}

void TestImageMapMarkup::circleNeedsMoreThanOnePixelToTheRight()
{
    QFETCH(int, to);
    ImgMapperState state;
    state.chooseTool(MapShape::Circle);
    Drag(state, {100, 50}, {{140, 50}});
    state.mouseDown({200, 60});
    QVERIFY(state.mouseMove({to, 60}).isEmpty());
    state.mouseUp({to, 60});
    // The new centre with the radius of the last circle drawn.
    QCOMPARE(state.coords(), QStringLiteral("200,60,40"));
}

// Rows check that x and y must each pass the press at (10,20) by at least two pixels: (12,22)
// draws, a gain of just 1 on either axis does not, nor does any point to the left or above.
void TestImageMapMarkup::rectangleOnlyTowardsTheBottomRight_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("bottom right") << QPoint(12, 22) << true;
    QTest::newRow("one pixel across") << QPoint(11, 40) << false;
    QTest::newRow("one pixel down") << QPoint(40, 21) << false;
    QTest::newRow("top left") << QPoint(5, 5) << false;
    QTest::newRow("bottom left") << QPoint(5, 40) << false;
}

void TestImageMapMarkup::rectangleOnlyTowardsTheBottomRight()
{
    QFETCH(QPoint, to);
    QFETCH(bool, drawn);
    ImgMapperState state;
    state.chooseTool(MapShape::Rectangle);
    state.mouseDown({10, 20});
    const Drawing steps = state.mouseMove(to);
    QCOMPARE(!steps.isEmpty(), drawn);
    if (drawn) {
        // A default step first, then a black box from the press to the point, a yellow box one
        // pixel inside at both corners and a yellow box one pixel outside.
        const Drawing expected{DrawStep(),
                               {DrawStep::Box, MapBlack, {10, 20}, to, 0},
                               {DrawStep::Box, MapYellow, {11, 21}, to - QPoint(1, 1), 0},
                               {DrawStep::Box, MapYellow, {9, 19}, to + QPoint(1, 1), 0}};
        QCOMPARE(steps, expected);
        QCOMPARE(state.coords(), QStringLiteral("10,20,%1,%2").arg(to.x()).arg(to.y()));
    } else {
        // An undrawn rectangle leaves x2 unset and coords empty.
        QVERIFY(!state.x2);
        QCOMPARE(state.coords(), QString());
    }
}

// The first press draws a black dot and a yellow dot one pixel to the right; later presses draw
// nothing. Each release appends "x,y," to PolyCoords and returns a black line from the previous
// vertex plus a yellow one shifted a pixel right. coords() drops the trailing comma.
void TestImageMapMarkup::polygonClicksAddVertices()
{
    ImgMapperState state;
    state.chooseTool(MapShape::Polygon);
    QVERIFY(state.clearPolygonEnabled());

    const Drawing first = state.mouseDown({1, 1});
    const Drawing dots{{DrawStep::Dot, MapBlack, {1, 1}, {}, 0},
                       {DrawStep::Dot, MapYellow, {2, 1}, {}, 0}};
    QCOMPARE(first, dots);
    // The first release draws a point-length edge from the press.
    state.mouseUp({1, 1});
    QCOMPARE(state.PolyCoords, QStringLiteral("1,1,"));

    QVERIFY(state.mouseDown({50, 1}).isEmpty());
    const Drawing edge = state.mouseUp({50, 1});
    const Drawing lines{{DrawStep::Line, MapBlack, {1, 1}, {50, 1}, 0},
                        {DrawStep::Line, MapYellow, {2, 1}, {51, 1}, 0}};
    QCOMPARE(edge, lines);

    // The release point is the vertex, wherever the press was.
    state.mouseDown({20, 30});
    state.mouseUp({25, 40});
    QCOMPARE(state.PolyCoords, QStringLiteral("1,1,50,1,25,40,"));
    QCOMPARE(state.coords(), QStringLiteral("1,1,50,1,25,40"));
}

// clearPolygon returns a single default step, empties PolyCoords so areaLine writes nothing, and
// makes the next press draw the two first-vertex dots again.
void TestImageMapMarkup::clearPolygonStartsAfresh()
{
    ImgMapperState state;
    state.chooseTool(MapShape::Polygon);
    Click(state, {1, 1});
    Click(state, {50, 1});
    QCOMPARE(state.clearPolygon(), Drawing{DrawStep()});
    QCOMPARE(state.PolyCoords, QString());
    QCOMPARE(state.areaLine(QStringLiteral("a"), QStringLiteral("b")), QString());
    // The next press is a first vertex again.
    QCOMPARE(state.mouseDown({7, 8}).size(), 2);
    const Drawing edge = state.mouseUp({7, 8});
    // The edge starts at the new first vertex, not at (50,1) from before the clear.
    QCOMPARE(edge.first().from, QPoint(7, 8));
}

// Switching to Circle returns a single default step and disables Clear Polygon but keeps
// PolyCoords, so returning to Polygon continues from vertex (1,1).
void TestImageMapMarkup::choosingAShapeKeepsAPolygonUnderWay()
{
    ImgMapperState state;
    state.chooseTool(MapShape::Polygon);
    Click(state, {1, 1});
    QCOMPARE(state.chooseTool(MapShape::Circle), Drawing{DrawStep()});
    QVERIFY(!state.clearPolygonEnabled());
    state.chooseTool(MapShape::Polygon);
    QCOMPARE(state.PolyCoords, QStringLiteral("1,1,"));
    QVERIFY(state.mouseDown({5, 5}).isEmpty()); // not a first vertex
    QCOMPARE(state.mouseUp({5, 5}).first().from, QPoint(1, 1));
}

// A move before any press and a move after the release both draw nothing, so CircleSize stays 30 -
// 10 = 20 instead of 50.
void TestImageMapMarkup::movesWithoutButtonDrawNothing()
{
    ImgMapperState state;
    state.chooseTool(MapShape::Circle);
    QVERIFY(state.mouseMove({50, 50}).isEmpty());
    Drag(state, {10, 10}, {{30, 10}});
    QVERIFY(state.mouseMove({60, 10}).isEmpty());
    QCOMPARE(state.CircleSize, std::optional<int>(20));
}

// No shape, a circle or rectangle clicked without a move, or a polygon with no vertex all give an
// empty area line.
void TestImageMapMarkup::nothingToWrite_data()
{
    QTest::addColumn<MapShape>("shape");
    QTest::newRow("no shape chosen") << MapShape::None;
    QTest::newRow("circle never dragged") << MapShape::Circle;
    QTest::newRow("rectangle never dragged") << MapShape::Rectangle;
    QTest::newRow("polygon without vertex") << MapShape::Polygon;
}

void TestImageMapMarkup::nothingToWrite()
{
    QFETCH(MapShape, shape);
    ImgMapperState state;
    state.chooseTool(shape);
    // A click is skipped for Polygon because it would add a vertex.
    if (shape != MapShape::Polygon) Click(state, {10, 10});
    QCOMPARE(state.areaLine(QStringLiteral("a.html"), QStringLiteral("_self")), QString());
}

// Paints onto a 200×200 transparent layer and samples pixels on and off the outlines.
void TestImageMapMarkup::paintedOutlines()
{
    QImage layer(200, 200, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    ImgMapperState state;
    state.chooseTool(MapShape::Rectangle);
    state.mouseDown({10, 20});
    PaintDrawing(layer, state.mouseMove({110, 80}));
    QCOMPARE(layer.pixelColor(10, 20), MapBlack);
    QCOMPARE(layer.pixelColor(110, 80), MapBlack);
    QCOMPARE(layer.pixelColor(11, 21), MapYellow);
    QCOMPARE(layer.pixelColor(111, 81), MapYellow);
    // Only outlines are painted; the inside stays transparent.
    QCOMPARE(layer.pixelColor(50, 50).alpha(), 0);

    state.chooseTool(MapShape::Circle);
    state.mouseDown({100, 100});
    PaintDrawing(layer, state.mouseMove({140, 100}));
    // The circle drag's clearing step wipes the rectangle; the chooseTool result above was not
    // painted.
    QCOMPARE(layer.pixelColor(10, 20).alpha(), 0); // the rectangle is gone
    QCOMPARE(layer.pixelColor(140, 100), MapBlack);
    QCOMPARE(layer.pixelColor(141, 100), MapYellow);
    QCOMPARE(layer.pixelColor(139, 100), MapYellow);
    // Radius 40 from (100,100) puts the black ring at x = 140, yellow at 141 and 139, and leaves
    // the centre empty.
    QCOMPARE(layer.pixelColor(100, 100).alpha(), 0);

    // The step returned by choosing Polygon clears the circle once painted.
    PaintDrawing(layer, state.chooseTool(MapShape::Polygon));
    QCOMPARE(layer.pixelColor(140, 100).alpha(), 0);
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestImageMapMarkup)
#include "test_imagemap_markup.moc"
