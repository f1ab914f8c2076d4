/*
 * An event filter that sorts drags and drops by what droppedFiles() returns: an empty list lets
 * the event go on to the widget, one path is accepted, several are ignored. The opener is called
 * on the drop alone.
 */
#include "filedrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

FileDrop::FileDrop(QObject *parent, Opener open)
    : QObject(parent)
    , m_open(std::move(open))
{ }

void FileDrop::watch(QWidget *widget)
{
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

QStringList FileDrop::droppedFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        // One address that is not a local file empties the whole list, so a mixed drop is left to
        // the widget.
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

bool FileDrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt's drag enter and drag move events both derive from QDropEvent.
        auto *drag = static_cast<QDropEvent *>(event);
        const QStringList files = droppedFiles(drag->mimeData());
        if (files.isEmpty())
            break;
        if (files.size() == 1) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // Stops the event here even when refused, or the widget would handle it itself.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = droppedFiles(drop->mimeData());
        if (files.isEmpty())
            break;
        if (files.size() == 1) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            m_open(files.first());
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
