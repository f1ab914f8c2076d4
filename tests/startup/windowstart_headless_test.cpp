// What the window builds and loads to stand at start, and what waits until it is first used:
// the guide pages' contents, their JPEG figures and the image format plugins that read them.
// In a process of its own, since plugins once loaded stay for the run.
#include "helpframe.h"
#include "mainformfixture.h"
#include "nwcframe.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

namespace {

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
    void mnemonicsDrawnInTheCaptionsFace();
    void pagesAndTheirPicturesWaitForFirstUse();
};

// The underlined letter of a caption ("&Paste", "&Sharps") is drawn in the caption's own face and
// size: the underlined font resolves as the caption's does.
void WindowStartTest::mnemonicsDrawnInTheCaptionsFace()
{
    MainFormFixture window;
    TMainForm *form = window.open();
    QVERIFY(form);
    int checked = 0;
    for (const QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
        if (!button->text().contains(QLatin1Char('&')))
            continue;
        QFont underlined = button->font();
        underlined.setUnderline(true);
        const QFontInfo caption(button->font());
        const QFontInfo mnemonic(underlined);
        const QString name = button->objectName();
        QCOMPARE(mnemonic.family(), caption.family());
        QVERIFY2(mnemonic.pixelSize() == caption.pixelSize(), qPrintable(name));
        QVERIFY2(mnemonic.fixedPitch() == caption.fixedPitch(), qPrintable(name));
        QVERIFY2(mnemonic.underline(), qPrintable(name));
        ++checked;
    }
    QVERIFY(checked >= 10);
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
