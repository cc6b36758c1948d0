/*
 * Collects the strings a widget draws by rendering it into a paint device that has no pixels. Of
 * makes a device of the widget's size, renders the widget into it and returns what the device's
 * engine gathered. The engine's drawTextItem appends each item's text, and every other drawing
 * call does nothing. metric gives the painter the device's size, a fixed 96 dpi, a depth of 32 and
 * a pixel ratio of 1, so the widget lays its text out with these values.
 */
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QTextItem>
#include <QWidget>

// The texts a widget draws, in the order it draws them: a paint device
// whose engine keeps the text of every text item and draws nothing.
class PaintedTexts : public QPaintDevice
{
public:
    static QStringList Of(QWidget& widget)
    {
        PaintedTexts device(widget.size());
        widget.render(&device);
        return device.m_engine.texts;
    }

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Kept in step with the ratio of 1 above, so the scaled ratio is simply the scale
            // factor itself.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    explicit PaintedTexts(QSize size)
        : m_size(size)
    {
    }

    class Engine : public QPaintEngine
    {
    public:
        Engine()
            : QPaintEngine(AllFeatures)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return User; }

        QStringList texts;
    };

    QSize m_size;
    // Mutable because paintEngine is const yet must hand out an engine that records into texts.
    mutable Engine m_engine;
};
