#pragma once
#include "tools/imagemap/image_map.h"

#include <QImage>
#include <QWidget>

// The picture area of the image-map creator: the image unscaled at the
// origin, with a drawing layer above it that keeps what was drawn until it is
// cleared. Mouse positions are reported in its pixels, which are the
// image's.
class MapPictureWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MapPictureWidget(QWidget *parent = nullptr);

    // Shows the image and clears the drawing.
    void setImage(const QImage &image);
    const QImage &image() const { return m_image; }
    void draw(const Drawing &steps);
    // The drawing alone, transparent where nothing is drawn.
    const QImage &layer() const { return m_layer; }

    QSize sizeHint() const override;

signals:
    void pressed(QPoint at);
    void moved(QPoint at);
    void released(QPoint at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fitLayer();

    QImage m_image;
    QImage m_layer;
};
