#include "tools/imagemap/map_picture_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace
{

QPoint Pixel(const QMouseEvent *event)
{
    const QPointF at = event->position();
    return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
}

} // namespace

MapPictureWidget::MapPictureWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    fitLayer();
}

void MapPictureWidget::setImage(const QImage &image)
{
    m_image = image;
    setMinimumSize(image.size());
    updateGeometry();
    fitLayer();
    m_layer.fill(Qt::transparent);
    update();
}

void MapPictureWidget::draw(const Drawing &steps)
{
    if (steps.isEmpty()) return;
    PaintDrawing(m_layer, steps);
    update();
}

QSize MapPictureWidget::sizeHint() const
{
    return m_image.isNull() ? QSize(320, 240) : m_image.size();
}

void MapPictureWidget::fitLayer()
{
    // The layer covers the whole area, image or not, and keeps its drawing
    // when the area grows.
    const QSize wanted = size().expandedTo(m_image.size()).expandedTo(QSize(1, 1));
    if (m_layer.size() == wanted) return;
    QImage layer(wanted, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    if (!m_layer.isNull()) {
        QPainter painter(&layer);
        painter.drawImage(0, 0, m_layer);
    }
    m_layer = layer;
}

void MapPictureWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, palette().color(QPalette::Window));
    if (!m_image.isNull()) painter.drawImage(area.topLeft(), m_image, area);
    painter.drawImage(area.topLeft(), m_layer, area);
}

void MapPictureWidget::resizeEvent(QResizeEvent *event)
{
    fitLayer();
    QWidget::resizeEvent(event);
}

void MapPictureWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    emit pressed(Pixel(event));
}

void MapPictureWidget::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(Pixel(event));
}

void MapPictureWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    emit released(Pixel(event));
}
