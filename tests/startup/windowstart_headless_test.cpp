// What the window builds and loads to stand at start, and what waits until it is first used:
// the guide pages' contents, their JPEG figures and the image format plugins that read them.
// In a process of its own, since fonts and plugins once loaded stay for the run.
#include "helpframe.h"
#include "mainformfixture.h"
#include "nwcframe.h"

#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

namespace {

// The font requests that Qt's font database had to match, as "family weight pixel-size", in
// the order they came: each one loads a font engine.
QStringList fontRequests;

void noteFontRequest(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (qstrcmp(context.category, "qt.text.font.match") != 0 || !message.contains("request:"))
        return;
    static const QRegularExpression fields(
        QStringLiteral(R"(family: ([^\[]*?) \[.*weight: (\d+).*pixelSize: (\d+))"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto match = fields.match(message);
    if (match.hasMatch())
        fontRequests << match.captured(1) + ' ' + match.captured(2) + ' ' + match.captured(3);
}

// The image format plugins mapped into this process.
QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const auto at = line.indexOf("/imageformats/");
        if (at >= 0) {
            const QString plugin = QString::fromLocal8Bit(line.mid(at + 14));
            if (!plugins.contains(plugin))
                plugins << plugin;
        }
    }
    return plugins;
}

int elementCount(const GuidePage *page)
{
    return int(page->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size());
}

} // namespace

class WindowStartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The first window of the process: no font is loaded before it.
    void loadsEachFaceOnce();
    void pagesAndTheirPicturesWaitForFirstUse();
};

// The window's faces and sizes are matched once each, the underlined mnemonics of its buttons
// and radio buttons included.
void WindowStartTest::loadsEachFaceOnce()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(noteFontRequest);
    {
        MainFormFixture window;
        TMainForm *form = window.open();
        QVERIFY(form);
        form->grab();
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    QVERIFY(fontRequests.contains(QStringLiteral("Courier New 700 13")));
    QStringList once = fontRequests;
    once.removeDuplicates();
    QCOMPARE(fontRequests, once);
}

void WindowStartTest::pagesAndTheirPicturesWaitForFirstUse()
{
    MainFormFixture window;
    TMainForm *form = window.open();
    QVERIFY(form);
    QVERIFY(!form->IconImage->pixmap().isNull());
    QVERIFY(!form->TransposeButton->icon().isNull());
    QVERIFY(!form->windowIcon().isNull());
    QCOMPARE(loadedImagePlugins(), QStringList());
    QCOMPARE(elementCount(form->HelpFrame1), 0);
    QCOMPARE(elementCount(form->NWCFrame1), 0);

    // The help page has text only.
    form->HelpButton->click();
    QVERIFY(elementCount(form->HelpFrame1) > 0);
    QCOMPARE(loadedImagePlugins(), QStringList());

    form->AboutNWCButton->click();
    QCOMPARE(loadedImagePlugins(), QStringList {QStringLiteral("libqjpeg.so")});
    const struct
    {
        QLabel *figure;
        QSize size;
    } figures[] = {
        {form->NWCFrame1->Image1, {365, 205}},
        {form->NWCFrame1->Image2, {529, 235}},
        {form->NWCFrame1->Image3, {577, 119}},
    };
    for (const auto &[figure, size] : figures) {
        QVERIFY(figure);
        QCOMPARE(figure->pixmap().deviceIndependentSize().toSize(), size);
        QCOMPARE(figure->size(), size);
    }
}

QTEST_MAIN(WindowStartTest)
#include "windowstart_headless_test.moc"
