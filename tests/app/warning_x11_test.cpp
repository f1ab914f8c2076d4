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

    // Window managers give a fixed-size window a slightly thinner lower edge than its owner's,
    // hence the two pixels of play; a box centred by its client area stands some 10 pixels high.
    const auto centred = [](const QRect &frame, const QRect &screen) {
        const QPoint offset = frame.center() - screen.center();
        return qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2;
    };
    // The box is answered once the window manager has framed it where it centres, or after ten
    // seconds wherever it stands.
    QRect frame;
    QRect screen;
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
        const QRect shown = handle ? handle->frameGeometry() : box->frameGeometry();
        const QRect onScreen = box->screen()->geometry();
        if ((framed && centred(shown, onScreen)) || waited.elapsed() > 10000) {
            frame = framed ? shown : QRect();
            screen = onScreen;
            box->buttons().first()->click();
        }
    });
    poll.start();
    lirenza::showWarning(&owner, QStringLiteral("No chords inserted!"));
    poll.stop();

    QVERIFY2(frame.isValid(), "the box was never framed");
    const QPoint offset = frame.center() - screen.center();
    QVERIFY2(centred(frame, screen),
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
