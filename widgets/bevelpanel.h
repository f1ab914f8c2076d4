// A panel with an outer and an inner bevel, each raised or lowered and some pixels wide, on a
// chosen colour or on its parent's background.
#pragma once

#include <QColor>
#include <QWidget>

class BevelPanel : public QWidget
{
public:
    enum class Bevel { Raised, Lowered };

    // An invalid colour leaves the parent's background showing inside the bevels.
    BevelPanel(QWidget *parent, Bevel outer, Bevel inner, const QColor &colour = {},
               int bevelWidth = 1);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bevel m_outer;
    Bevel m_inner;
    QColor m_colour;
    int m_bevelWidth;
};
