#include "failure.h"

#include "screenplacement.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QScreen>

namespace lirenza {
namespace {

// Centred on the screen rather than on its parent window, like a system message box, and kept
// within the screen's available area.
class ScreenCentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        centre();
    }
    // The box settles its size after it is shown.
    void resizeEvent(QResizeEvent *event) override
    {
        QMessageBox::resizeEvent(event);
        if (isVisible())
            centre();
    }

private:
    void centre()
    {
        if (const QScreen *screen = this->screen())
            move(centreWithin(screen->geometry(), screen->availableGeometry(),
                              frameGeometry().size()));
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
