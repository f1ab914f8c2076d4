// The warning box as a real X11 window under a window manager: its whole frame, title bar
// included, stands centred on the screen, as a system message box does.
#include "failure.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

class WarningWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameCentredOnTheScreen_data();
    void frameCentredOnTheScreen();
};

void WarningWindowTest::frameCentredOnTheScreen_data()
{
    QTest::addColumn<QPoint>("ownerPlace");
    // The box centres on the screen wherever its owner stands.
    QTest::newRow("owner at its designed place") << QPoint(210, 120);
    QTest::newRow("owner in a corner") << QPoint(0, 0);
}

void WarningWindowTest::frameCentredOnTheScreen()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (run through CTest, which starts Xvfb)");
    QFETCH(QPoint, ownerPlace);

    QWidget owner;
    owner.resize(792, 469);
    owner.move(ownerPlace);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QTRY_VERIFY(owner.frameGeometry() != owner.geometry());

    // Once the window manager has framed the box and left it alone for a moment, its frame is
    // read and the box is answered.
    QRect frame;
    QRect screen;
    QElapsedTimer framedFor;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        const QWindow *handle = box->windowHandle();
        const bool framed = handle && !handle->frameMargins().isNull();
        if (framed && !framedFor.isValid())
            framedFor.start();
        if ((framedFor.isValid() && framedFor.elapsed() > 300) || waited.elapsed() > 10000) {
            frame = handle ? handle->frameGeometry() : box->frameGeometry();
            screen = box->screen()->geometry();
            box->buttons().first()->click();
        }
    });
    poll.start();
    lirenza::showWarning(&owner, QStringLiteral("No chords inserted!"));
    poll.stop();

    QVERIFY2(frame.isValid(), "the box was never framed");
    // Window managers give a fixed-size window a slightly thinner lower edge than its owner's,
    // hence the two pixels of play; a box centred by its client area stands some 10 pixels high.
    const QPoint offset = frame.center() - screen.center();
    QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 off by %5, %6")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())
                            .arg(offset.x())
                            .arg(offset.y())));
}

QTEST_MAIN(WarningWindowTest)
#include "warning_x11_test.moc"
