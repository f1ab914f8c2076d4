// The About box as a real X11 window under a window manager: title bar, place, keys, close.
#include "aboutbox.h"

#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString windowProperty(WId window, const char *name)
{
    return run(QStringLiteral("xprop"),
               {QStringLiteral("-id"), QString::number(window), QStringLiteral("-notype"),
                QString::fromLatin1(name)});
}

// The numbers of a property such as "_MOTIF_WM_HINTS = 0x3, 0x26, 0x1e, 0x0, 0x0".
QList<uint> numbers(const QString &line)
{
    QList<uint> result;
    for (const QString &field : line.section(QLatin1Char('='), 1).split(QLatin1Char(',')))
        result.append(field.trimmed().toUInt(nullptr, 0));
    return result;
}

// Keys typed on the X server's keyboard into the window that has the focus.
void typeKey(WId window, const char *key)
{
    QCOMPARE(run(QStringLiteral("xdotool"),
                 {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                  QString::number(window), QStringLiteral("key"), QString::fromLatin1(key)}),
             QString());
}

enum MotifFunction {
    FunctionResize = 0x2,
    FunctionMove = 0x4,
    FunctionMinimise = 0x8,
    FunctionMaximise = 0x10,
    FunctionClose = 0x20
};
enum MotifDecoration {
    DecorationTitle = 0x8,
    DecorationMenu = 0x10,
    DecorationMinimise = 0x20,
    DecorationMaximise = 0x40
};

} // namespace

class AboutBoxWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void titleBarHoldsMenuAndCloseOnly();
    void centredOnTheScreen();
    void escapeStaysEnterCloses();
    void windowManagerCloses();

private:
    QWidget *m_owner = nullptr;
    TAboutBox *m_box = nullptr;
};

void AboutBoxWindowTest::init()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display (run through CTest, which starts Xvfb)");
    m_owner = new QWidget;
    m_owner->resize(792, 469);
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner));
    QTRY_VERIFY(m_owner->frameGeometry() != m_owner->geometry());
    m_box = new TAboutBox(m_owner);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
    // The window manager has framed the box once its frame is larger than its client area.
    QTRY_VERIFY(m_box->frameGeometry() != m_box->geometry());
}

void AboutBoxWindowTest::cleanup()
{
    delete m_owner;
    m_owner = nullptr;
    m_box = nullptr;
}

void AboutBoxWindowTest::titleBarHoldsMenuAndCloseOnly()
{
    const WId window = m_box->winId();
    QCOMPARE(windowProperty(window, "WM_NAME"), QStringLiteral("WM_NAME = \"About...\""));
    QCOMPARE(windowProperty(window, "_NET_WM_NAME"), QStringLiteral("_NET_WM_NAME = \"About...\""));

    const QList<uint> hints = numbers(windowProperty(window, "_MOTIF_WM_HINTS"));
    QVERIFY2(hints.size() >= 3, qPrintable(windowProperty(window, "_MOTIF_WM_HINTS")));
    const uint functions = hints.at(1);
    const uint decorations = hints.at(2);
    QVERIFY(functions & FunctionClose);
    QVERIFY(functions & FunctionMove);
    QVERIFY(!(functions & (FunctionMinimise | FunctionMaximise)));
    QVERIFY(decorations & DecorationTitle);
    QVERIFY(decorations & DecorationMenu);
    QVERIFY(!(decorations & (DecorationMinimise | DecorationMaximise)));

    const QString sizes = windowProperty(window, "WM_NORMAL_HINTS");
    QVERIFY2(sizes.contains(QStringLiteral("minimum size: 257 by 336")), qPrintable(sizes));
    QVERIFY2(sizes.contains(QStringLiteral("maximum size: 257 by 336")), qPrintable(sizes));
    QCOMPARE(m_box->geometry().size(), QSize(257, 336));
}

void AboutBoxWindowTest::centredOnTheScreen()
{
    // The box's frame is estimated from its owner's before it is shown; window managers give a
    // fixed-size window a slightly thinner lower edge, hence the two pixels of play.
    const QPoint offset = m_box->frameGeometry().center() - m_box->screen()->geometry().center();
    QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
             qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
}

void AboutBoxWindowTest::escapeStaysEnterCloses()
{
    typeKey(m_box->winId(), "Escape");
    // Give the key time to arrive; the box must still stand afterwards.
    QTest::qWait(300);
    QVERIFY(m_box->isVisible());
    typeKey(m_box->winId(), "Return");
    QTRY_VERIFY(!m_box->isVisible());
    QCOMPARE(m_box->result(), int(QDialog::Accepted));
}

void AboutBoxWindowTest::windowManagerCloses()
{
    // openbox closes the active window on Alt+F4, the same request as its close button.
    typeKey(m_box->winId(), "alt+F4");
    QTRY_VERIFY(!m_box->isVisible());
}

QTEST_MAIN(AboutBoxWindowTest)
#include "aboutbox_x11_test.moc"
