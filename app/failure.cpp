#include "failure.h"

#include "screenplacement.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QShowEvent>

namespace lirenza {
namespace {

// Centred on the screen rather than on its parent window, like a system message box, and kept
// within the screen's available area.
class ScreenCentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    // The box has settled its size once its own show event has run, and is not yet mapped. The
    // whole frame is centred, title bar included. Sizes that the window system reports while it
    // maps the box are passing and left alone.
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (!event->spontaneous())
            keepCentredOnScreen(this, parentWidget());
    }
};

} // namespace

QString withFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void reportFailure(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(ApplicationTitle),
                    withFullStop(message), QMessageBox::Ok, parent);
    box.exec();
}

void showWarning(QWidget *parent, const QString &message)
{
    ScreenCentredMessageBox box(QMessageBox::Warning,
                                QCoreApplication::translate("lirenza::Failure", "Warning"), message,
                                QMessageBox::Ok, parent);
    box.exec();
}

} // namespace lirenza
