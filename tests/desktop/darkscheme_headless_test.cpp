// The window under a dark colour scheme: every area whose text or ground colour the layout fixes
// stays readable (at least 4.5:1), measured on the drawn pixels; under a light scheme nothing
// changes.
#include "aboutbox.h"
#include "clicklabel.h"
#include "mainform.h"
#include "readablecolours.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The colours of KDE's Breeze Dark scheme.
QPalette darkScheme()
{
    QPalette colours;
    const QColor window(49, 54, 59), text(252, 252, 252), base(35, 38, 41);
    // Both groups get the same colours, so the measurement doesn't depend on whether the shown
    // window has become active. The Disabled group keeps its defaults.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Window, window);
        colours.setColor(group, QPalette::WindowText, text);
        colours.setColor(group, QPalette::Base, base);
        colours.setColor(group, QPalette::AlternateBase, window);
        colours.setColor(group, QPalette::Text, text);
        colours.setColor(group, QPalette::Button, window);
        colours.setColor(group, QPalette::ButtonText, text);
        colours.setColor(group, QPalette::Highlight, QColor(61, 174, 233));
        colours.setColor(group, QPalette::HighlightedText, text);
        colours.setColor(group, QPalette::Link, QColor(41, 128, 185));
        colours.setColor(group, QPalette::ToolTipBase, window);
        colours.setColor(group, QPalette::ToolTipText, text);
    }
    return colours;
}

// The contrast between the commonest colour of the picture (its ground) and the colour that
// stands out most from it (the core of the glyphs).
double drawnContrast(const QImage &picture)
{
    QHash<QRgb, int> counts;
    // RGB32 drops any transparency, so pixels of one visible colour share one key in the count.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = 0;
    // With 900 pixels of one colour, 60 of blended glyph edges and 40 of the glyph core, the 900
    // become the ground. On a tie, the colour the hash yields first wins.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    // A ratio of 1 means no contrast at all. A part drawn in a single colour, or an empty picture,
    // returns it and so fails the readability check instead of passing unnoticed.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, lirenza::contrastRatio(QColor(it.key()), QColor(ground)));
    return best;
}

// Grabs the whole window and cuts the part out, so a ground painted by a parent behind the part is
// measured too. The part must lie inside the window, since mapTo() works only from a widget to one
// of its ancestors.
QImage shown(QWidget *window, QWidget *part)
{
    return window->grab().toImage().copy(QRect(part->mapTo(window, QPoint()), part->size()));
}

} // namespace

class DarkSchemeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void windowTextIsReadable_data();
    void windowTextIsReadable();
    void aboutBoxLinksAreReadable_data();
    void aboutBoxLinksAreReadable();
    void lightSchemeKeepsItsColours();

private:
    // The palette the application started with, put back after each test.
    QPalette m_scheme;
};

void DarkSchemeTest::initTestCase()
{
    m_scheme = QApplication::palette();
}

// Qt Test runs this after every data row, even when a failed QVERIFY has left the test function
// early, so the dark palette can't leak into the light scheme test.
void DarkSchemeTest::cleanup()
{
    QApplication::setPalette(m_scheme);
}

// The strings are object names that findChild() looks up; renaming a widget in the form breaks its
// row.
void DarkSchemeTest::windowTextIsReadable_data()
{
    QTest::addColumn<QString>("part");
    QTest::newRow("editor") << "TextMemo";
    QTest::newRow("name in the grey title strip") << "NameLabel";
    QTest::newRow("version in the grey title strip") << "VersionLabel";
}

void DarkSchemeTest::windowTextIsReadable()
{
    QFETCH(QString, part);
    // Set before the form is built, so that code choosing colours during construction already sees
    // the dark scheme.
    QApplication::setPalette(darkScheme());
    TMainForm form;
    // Without text the editor would show little but its ground, and there would be no glyphs to
    // measure.
    form.TextMemo->setPlainText(QStringLiteral("Am   F   C   G\nDm   G7  C\n"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget *widget = form.findChild<QWidget *>(part);
    QVERIFY(widget);
    // The editor's text stands on its viewport, inside the frame.
    if (auto *editor = qobject_cast<QPlainTextEdit *>(widget))
        widget = editor->viewport();
    const double contrast = drawnContrast(shown(&form, widget));
    QVERIFY2(contrast >= lirenza::ReadableContrast, qPrintable(QString::number(contrast)));
}

void DarkSchemeTest::aboutBoxLinksAreReadable_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("e-mail address") << "EmailAddress";
    QTest::newRow("web address") << "httpAddress";
}

void DarkSchemeTest::aboutBoxLinksAreReadable()
{
    QFETCH(QString, link);
    QApplication::setPalette(darkScheme());
    // The box is never shown: grab() renders a hidden widget as well.
    TAboutBox box(nullptr);
    auto *label = box.findChild<QLabel *>(link);
    QVERIFY(label);
    const double contrast = drawnContrast(shown(&box, label));
    QVERIFY2(contrast >= lirenza::ReadableContrast, qPrintable(QString::number(contrast)));
}

// Runs under the starting palette, which has to be a light one with the default black text for
// these comparisons to hold.
void DarkSchemeTest::lightSchemeKeepsItsColours()
{
    TMainForm form;
    QCOMPARE(form.TextMemo->palette().color(QPalette::Base),
             QApplication::palette().color(QPalette::Base));
    QCOMPARE(form.TextMemo->palette().color(QPalette::Text), QColor(Qt::black));
    TAboutBox box(nullptr);
    // The link colour is compared with a fixed blue, not with the application's palette, so a
    // change to the label's own colour shows up here.
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("httpAddress"))
                 ->palette()
                 .color(QPalette::WindowText),
             QColor(0, 0, 255));
}

QTEST_MAIN(DarkSchemeTest)
#include "darkscheme_headless_test.moc"
