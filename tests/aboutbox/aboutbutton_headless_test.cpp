// The main window's About button: a fresh modal box for each press, gone again once closed.
#include "aboutbox.h"
#include "animatedpicture.h"
#include "mainform.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

QPoint centreInWindow(QWidget *widget)
{
    return widget->window()->windowHandle()->mapFromGlobal(
        widget->mapToGlobal(widget->rect().center()));
}

// Mouse and keys go the way the window system sends them, so that modality applies to them.
void clickThroughWindow(QWidget *widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {}, centreInWindow(widget));
}

// Presses the button down but lets go beside it, so that it never runs its command.
void pressAndSlipOff(QWidget *button)
{
    QWindow *window = button->window()->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, centreInWindow(button));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(1, 1));
}

void typeThroughWindow(QWindow *window, const char *text)
{
    for (const char *key = text; *key; ++key)
        QTest::keyClick(window, *key);
}

} // namespace

class AboutButtonTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void mainWindowTakesNoInputWhileTheBoxIsOpen();
    void everyPressBuildsAFreshBox();

private:
    // Presses About and runs `whileOpen` inside the box's modal showing; the box is closed after.
    void pressAbout(const std::function<void(TAboutBox *)> &whileOpen);

    TMainForm *m_form = nullptr;
};

void AboutButtonTest::init()
{
    m_form = new TMainForm;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
}

void AboutButtonTest::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

void AboutButtonTest::pressAbout(const std::function<void(TAboutBox *)> &whileOpen)
{
    QPointer<TAboutBox> shown;
    bool wasModal = false;
    QTimer::singleShot(0, m_form, [&] {
        shown = qobject_cast<TAboutBox *>(QApplication::activeModalWidget());
        if (!shown)
            return;
        wasModal = true;
        whileOpen(shown);
        clickThroughWindow(shown->OK);
    });
    clickThroughWindow(m_form->AboutButton);
    QVERIFY2(wasModal, "no About box was shown modally");
    QVERIFY2(shown.isNull(), "the About box outlived its showing");
}

void AboutButtonTest::mainWindowTakesNoInputWhileTheBoxIsOpen()
{
    m_form->TextMemo->setFocus();
    QSignalSpy transposePressed(m_form->TransposeButton, &QPushButton::pressed);
    pressAbout([&](TAboutBox *box) {
        QCOMPARE(box->parentWidget(), m_form);
        QVERIFY(box->isVisible());
        typeThroughWindow(m_form->windowHandle(), "Am7");
        pressAndSlipOff(m_form->TransposeButton);
    });
    QVERIFY(m_form->TextMemo->toPlainText().isEmpty());
    QCOMPARE(transposePressed.count(), 0);

    // Once the box is closed, the same input arrives.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_form->TextMemo->setFocus();
    typeThroughWindow(m_form->windowHandle(), "Am7");
    QCOMPARE(m_form->TextMemo->toPlainText(), QStringLiteral("Am7"));
    pressAndSlipOff(m_form->TransposeButton);
    QCOMPARE(transposePressed.count(), 1);
}

void AboutButtonTest::everyPressBuildsAFreshBox()
{
    pressAbout([&](TAboutBox *box) {
        QTRY_VERIFY_WITH_TIMEOUT(box->VrAnimate1->currentFrame() >= 1, 10000);
        QTest::mouseClick(box->VrAnimate1, Qt::LeftButton);
        QCOMPARE(box->VrAnimate1->toolTip(), QStringLiteral("Play"));
    });
    pressAbout([&](TAboutBox *box) {
        QCOMPARE(box->VrAnimate1->currentFrame(), 0);
        QVERIFY(box->VrAnimate1->isRunning());
        QVERIFY(box->VrAnimate1->toolTip().isEmpty());
    });
}

QTEST_MAIN(AboutButtonTest)
#include "aboutbutton_headless_test.moc"
