/*
 * Has the style draw the button without text or icon, then paints both itself as one centred
 * stack.
 */
#include "pictureabovebutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

void PictureAboveButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    const QIcon picture = option.icon;
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QSize pictureSize = iconSize();
    const int captionHeight = fontMetrics().height();
    const int spacing = 4;
    // At height 60, a picture of 32 and a caption of 16 leave 8 pixels, so the stack starts at 4.
    const int top = (height() - pictureSize.height() - spacing - captionHeight) / 2;
    const QRect pictureRect(QPoint((width() - pictureSize.width()) / 2, top), pictureSize);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    picture.paint(&painter, pictureRect, Qt::AlignCenter, mode);

    // QRect's bottom() is its last row inside, hence the 1 before the spacing.
    const QRect captionRect(0, pictureRect.bottom() + 1 + spacing, width(), captionHeight);
    style()->drawItemText(&painter, captionRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), caption, QPalette::ButtonText);
}
