// A push button that shows its picture above its caption.
#pragma once

#include <QPushButton>

class PictureAboveButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
