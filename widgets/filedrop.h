// Files dropped from a file manager: one local file dropped on a watched widget is handed on to
// be opened, and several are refused rather than written into the editor as addresses; any other
// drop (text, a web address) goes on to the widget as before.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QDropEvent;
class QMimeData;
class QWidget;

class FileDrop : public QObject
{
    Q_OBJECT

public:
    using Opener = std::function<void(const QString &path)>;
    FileDrop(QObject *parent, Opener open);

    // Takes the file drops of the widget; a scroll area's drops arrive at its viewport.
    void watch(QWidget *widget);

    // The local files a drop carries, when it carries nothing else.
    static QStringList droppedFiles(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Opener m_open;
};
