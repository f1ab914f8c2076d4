// A panel with one-pixel outer and inner bevels, each raised or lowered, on a chosen colour.
#pragma once

#include <QColor>
#include <QWidget>

class BevelPanel : public QWidget
{
public:
    enum class Bevel { Raised, Lowered };

    BevelPanel(QWidget *parent, Bevel outer, Bevel inner, const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bevel m_outer;
    Bevel m_inner;
    QColor m_colour;
};
