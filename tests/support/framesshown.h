// The frame numbers that a spy on AnimatedPicture::frameChanged has seen, in order.
#pragma once

#include <QList>
#include <QSignalSpy>

inline QList<int> framesShown(const QSignalSpy &spy)
{
    QList<int> result;
    for (const QList<QVariant> &arguments : spy)
        result.append(arguments.at(0).toInt());
    return result;
}
