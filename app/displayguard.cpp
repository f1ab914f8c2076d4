/*
 * Collects Qt's messages through a handler of its own while the application object is created.
 * release() puts the earlier handler back and replays them; a fatal message instead has
 * failureLine() search them for the cause, which is printed before the program ends. The list, the
 * earlier handler and the flag are shared globals, as a handler is a plain function, so only one
 * guard may live at a time.
 */
#include "displayguard.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace lirenza {
namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage> held;
QtMessageHandler previous = nullptr;
bool guarding = false;

// The xcb plugin's warning names the display it tried; an empty name means none was set.
QString failureLine()
{
    const QLatin1String marker("could not connect to display");
    for (const HeldMessage &message : std::as_const(held)) {
        const auto at = message.text.indexOf(marker);
        if (at < 0)
            continue;
        // What follows the marker is the name: "could not connect to display :9" gives ":9".
        const QString display = message.text.mid(at + marker.size()).trimmed();
        if (display.isEmpty())
            return QStringLiteral("cannot connect to a display (DISPLAY is not set)");
        return QStringLiteral("cannot connect to display %1").arg(display);
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty())
        return QStringLiteral("cannot start the window system (QT_QPA_PLATFORM=%1)")
            .arg(QString::fromLocal8Bit(platform));
    return QStringLiteral("cannot start the window system");
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "lirenza: %s\n", qPrintable(failureLine()));
        std::fflush(stderr);
        // Qt would abort once the handler returned. _Exit runs no destructors or exit handlers.
        std::_Exit(1);
    }
    held.append({type, QByteArray(context.category ? context.category : "default"), text});
}

void passOn(const HeldMessage &message)
{
    QMessageLogger logger(nullptr, 0, nullptr, message.category.constData());
    switch (message.type) {
    case QtDebugMsg:
        // The text goes in as an argument, so that a percent sign in it is not read as a format.
        logger.debug("%s", qPrintable(message.text));
        break;
    case QtInfoMsg:
        logger.info("%s", qPrintable(message.text));
        break;
    case QtWarningMsg:
        logger.warning("%s", qPrintable(message.text));
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        logger.critical("%s", qPrintable(message.text));
        break;
    }
}

} // namespace

DisplayGuard::DisplayGuard()
{
    previous = qInstallMessageHandler(holdMessage);
    guarding = true;
}

DisplayGuard::~DisplayGuard()
{
    release();
}

void DisplayGuard::release()
{
    // Makes the destructor's call harmless after an explicit release.
    if (!guarding)
        return;
    guarding = false;
    // Must precede the replay, or holdMessage would collect the messages again.
    qInstallMessageHandler(previous);
    const QList<HeldMessage> messages = std::exchange(held, {});
    for (const HeldMessage &message : messages)
        passOn(message);
}

} // namespace lirenza
