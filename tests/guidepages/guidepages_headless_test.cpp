// The two guide pages on their own: layout, text blocks, scrolling and the hide buttons.
#include "helpframe.h"
#include "nwcframe.h"
#include "transposer.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPlainTextDocumentLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

#include <memory>

namespace {

// Shows the two guide pages in a window and checks them against tables of positions, sizes, texts
// and colours, then drives them with keys, clicks, focus changes and a wheel event. The window and
// both pages are made anew for every table row, with the pages hidden; a test picks one by name
// through page, shows it with showPage and finds its parts by object name with element. Keys that
// a page does not use reach the recording window behind it. The text blocks are also compared with
// the text resources, and the worked examples in those with the transposing engine.
const QColor FaceColour(212, 208, 200);

// Selects the checks that elements() makes. Heading, Label and Caption share one branch and differ
// there in font size, weight and underline.
enum class Kind { Heading, Label, Caption, Picture, TextBlock, Rule, Button };

// Gives an empty string when the file cannot be opened, which the callers' own checks turn into a
// failure. The file is not opened in text mode, so carriage returns stay in and can be tested for.
QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// A window behind the page that records every key press the page lets through.
class KeyRecorder : public QWidget
{
public:
    // In order of arrival. It starts empty for every row, because init makes a new recorder.
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

} // namespace

class GuidePagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void elements_data();
    void elements();
    void hideButtonLiesOverTheHeading_data();
    void hideButtonLiesOverTheHeading();
    void headingUnderlineRunsUnderTheSpaces_data();
    void headingUnderlineRunsUnderTheSpaces();

    void textBlocks_data();
    void textBlocks();
    void textFilesKeepTheirLineLimits_data();
    void textFilesKeepTheirLineLimits();
    void fullLineFitsTheBlockWidth_data();
    void fullLineFitsTheBlockWidth();
    void textCanBeCopiedButNotChanged();
    void textBlockTakesEnter();
    void wheelOverTextBlockGoesToThePage_data();
    void wheelOverTextBlockGoesToThePage();
    void workedExamplesAgreeWithTheEngine_data();
    void workedExamplesAgreeWithTheEngine();

    void scrollRange_data();
    void scrollRange();
    void hideButtons_data();
    void hideButtons();
    void focusOrder_data();
    void focusOrder();
    void enterPressesFocusedHideButton_data();
    void enterPressesFocusedHideButton();

private:
    GuidePage *page(const QString &name) const;
    template<typename Widget = QWidget>
    Widget *element(const QString &pageName, const QString &name) const;
    void showPage(GuidePage *page);

    // Owns both pages as their parent widget, so the two plain pointers below are good only
    // between init and cleanup.
    std::unique_ptr<KeyRecorder> m_window;
    THelpFrame *m_help = nullptr;
    TNWCFrame *m_nwc = nullptr;
};

// Qt Test calls this before every test function and again for each data row, so no scroll
// position, focus or recorded key passes from one row to the next.
void GuidePagesTest::init()
{
    m_window = std::make_unique<KeyRecorder>();
    m_window->resize(800, 480);
    m_help = new THelpFrame(m_window.get());
    m_nwc = new TNWCFrame(m_window.get());
    // A child that was not hidden explicitly would appear together with its window. Hiding both
    // lets showPage bring up just the page under test.
    m_help->hide();
    m_nwc->hide();
    // A face colour unlike any style's default, given after the pages exist, as a window may.
    QPalette face = m_window->palette();
    face.setColor(QPalette::Window, FaceColour);
    // The pages already exist here, so the colour has to reach them by palette inheritance;
    // textBlocks() looks for it in their pixels.
    m_window->setPalette(face);
}

void GuidePagesTest::cleanup()
{
    // Deleting the window deletes both pages with it. m_help and m_nwc are not cleared, and init
    // sets them again before the next row.
    m_window.reset();
}

// Any name but "help" gives the other page. The cast is needed because the two page types are
// unrelated pointers to the conditional operator until one is turned into their base.
GuidePage *GuidePagesTest::page(const QString &name) const
{
    return name == QLatin1String("help") ? static_cast<GuidePage *>(m_help) : m_nwc;
}

// Looks only among the direct children of the page's content widget, so the positions compared in
// elements() are relative to that widget and do not depend on scrolling. Gives null when the name
// is missing or the widget has another type.
template<typename Widget>
Widget *GuidePagesTest::element(const QString &pageName, const QString &name) const
{
    return page(pageName)->widget()->findChild<Widget *>(name, Qt::FindDirectChildrenOnly);
}

// Waits for the window to be exposed, because visibility, childAt and grabbed pixels mean little
// before that. A failed QVERIFY returns from this function only: the test is marked as failed, but
// its caller runs on.
void GuidePagesTest::showPage(GuidePage *page)
{
    m_window->show();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void GuidePagesTest::elements_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QRect>("geometry"); // an empty size: the element sizes itself
    QTest::addColumn<QString>("text");

    const QString hide = QStringLiteral("<<< Hide");
    // The text may be left out for pictures, text blocks and rules, where elements() does not look
    // at it.
    auto row = [](const char *pageName, const char *name, Kind kind, QRect geometry,
                  const QString &text = {}) {
        QTest::addRow("%s %s", pageName, name)
            << QString::fromLatin1(pageName) << QString::fromLatin1(name) << kind << geometry
            << text;
    };
    auto at = [](int x, int y) {
        return QRect(x, y, 0, 0);
    };

    // 23 characters and 54 spaces make 77, at 8 pixels each 616 wide: from x = 16 to 632, under
    // the button that starts at 532.
    row("help", "Label1", Kind::Heading, at(16, 16),
        QStringLiteral("Help me to use Lirenza:") + QString(54, QLatin1Char(' ')));
    row("help", "HideButton", Kind::Button, {532, 0, 115, 25}, hide);
    row("help", "Memo1", Kind::TextBlock, {16, 48, 609, 105});
    row("help", "Bevel1", Kind::Rule, {16, 154, 617, 2});
    row("help", "Label2", Kind::Heading, at(16, 176),
        QStringLiteral("Inserting chords in Lirenza:"));
    row("help", "Memo2", Kind::TextBlock, {24, 208, 601, 153});
    row("help", "Label3", Kind::Heading, at(16, 360),
        QStringLiteral("Changing the transposing-options."));
    row("help", "Memo3", Kind::TextBlock, {24, 392, 601, 277});
    row("help", "Label4", Kind::Heading, at(16, 672),
        QStringLiteral("Transposing and exporting the chords:"));
    row("help", "Memo4", Kind::TextBlock, {24, 700, 585, 166});
    // The lowest edge of the page, 876 + 25 = 901, is the content height that scrollRange()
    // expects.
    row("help", "HideButton2", Kind::Button, {532, 876, 115, 25}, hide);

    row("nwc", "Label1", Kind::Heading, at(16, 16),
        QStringLiteral("About writing chords in NoteWorthy Composer:")
            + QString(31, QLatin1Char(' ')));
    row("nwc", "HideButton", Kind::Button, {532, 0, 115, 25}, hide);
    row("nwc", "Memo1", Kind::TextBlock, {16, 48, 609, 89});
    row("nwc", "Bevel1", Kind::Rule, {16, 138, 601, 2});
    // The width is given although the label sizes itself: 4 characters of 7 pixels make 28, with
    // both trailing spaces counted. The height of 0 is not compared.
    row("nwc", "Label5", Kind::Label, {16, 160, 28, 0}, QStringLiteral("1)  "));
    row("nwc", "Memo2", Kind::TextBlock, {40, 160, 585, 145});
    row("nwc", "Label7", Kind::Caption, at(40, 306), QStringLiteral("Fig. 1"));
    row("nwc", "Image1", Kind::Picture, {40, 320, 365, 205});
    row("nwc", "Memo3", Kind::TextBlock, {40, 560, 585, 81});
    // The spaces around the caption count, both in the compared text and in its width of 8 * 7 =
    // 56 pixels.
    row("nwc", "Label10", Kind::Caption, at(41, 642), QStringLiteral(" Fig. 2 "));
    row("nwc", "Label11", Kind::Caption, at(337, 642), QStringLiteral(" Fig. 3 "));
    row("nwc", "Image2", Kind::Picture, {40, 656, 529, 235});
    row("nwc", "Memo4", Kind::TextBlock, {40, 928, 585, 77});
    row("nwc", "Label16", Kind::Caption, at(48, 1002), QStringLiteral("Fig.4"));
    row("nwc", "Image3", Kind::Picture, {40, 1016, 577, 119});
    row("nwc", "Label14", Kind::Label, at(40, 1156),
        QStringLiteral("Remember to mute the \"chords-staff\" before starting playback."));
    row("nwc", "Label15", Kind::Label, at(40, 1188), QStringLiteral("Good luck, composing!"));
    // Ends at 1211 + 25 = 1236, the content height of this page.
    row("nwc", "HideButton2", Kind::Button, {532, 1211, 115, 25}, hide);
}

void GuidePagesTest::elements()
{
    QFETCH(QString, pageName);
    QFETCH(QString, name);
    QFETCH(Kind, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);

    showPage(page(pageName));
    auto *widget = element(pageName, name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->pos(), geometry.topLeft());
    // An extent of 0 marks a size that the table leaves open. Width and height are tested apart
    // because a row may fix just one of them.
    if (geometry.width() > 0)
        QCOMPARE(widget->width(), geometry.width());
    if (geometry.height() > 0)
        QCOMPARE(widget->height(), geometry.height());

    // Null for anything but a label; the cases that need a label verify it before use.
    auto *label = qobject_cast<QLabel *>(widget);
    switch (kind) {
    case Kind::Heading:
    case Kind::Label:
    case Kind::Caption: {
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        const QFont font = label->font();
        // Headings are 13 pixels, bold and underlined, captions 11 and bold, labels 11 and plain.
        QCOMPARE(font.pixelSize(), kind == Kind::Heading ? 13 : 11);
        QCOMPARE(font.bold(), kind != Kind::Label);
        QCOMPARE(font.underline(), kind == Kind::Heading);
        // Whatever face it resolves to, it is monospace on a whole-pixel grid, and a label is as
        // wide as its text on that grid, trailing spaces included.
        const int advance = kind == Kind::Heading ? 8 : 7;
        // fixedPitch is what the font says of itself. The loop below measures it on narrow, wide
        // and blank characters.
        QVERIFY(QFontInfo(font).fixedPitch());
        const QFontMetrics metrics(font);
        for (const QChar c : {u'i', u'W', u' ', u'"'})
            QCOMPARE(metrics.horizontalAdvance(c), advance);
        QCOMPARE(label->width(), advance * int(text.size()));
        break;
    }
    case Kind::Picture:
        QVERIFY(label);
        QVERIFY(!label->pixmap().isNull());
        // The picture has the size of its label, so it is shown without scaling.
        QCOMPARE(label->pixmap().size(), geometry.size());
        break;
    case Kind::TextBlock:
        QVERIFY(qobject_cast<GuideTextBlock *>(widget));
        break;
    case Kind::Rule: {
        auto *rule = qobject_cast<QFrame *>(widget);
        QVERIFY(rule);
        QCOMPARE(rule->frameShape(), QFrame::HLine);
        QCOMPARE(rule->frameShadow(), QFrame::Sunken);
        break;
    }
    case Kind::Button: {
        auto *button = qobject_cast<QPushButton *>(widget);
        QVERIFY(button);
        QCOMPARE(button->text(), text);
        break;
    }
    }
}

void GuidePagesTest::hideButtonLiesOverTheHeading_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::newRow("help") << QStringLiteral("help");
    QTest::newRow("nwc") << QStringLiteral("nwc");
}

// The heading's trailing spaces reach under the top hide button, which must still take clicks
// there.
void GuidePagesTest::hideButtonLiesOverTheHeading()
{
    QFETCH(QString, pageName);
    showPage(page(pageName));
    auto *heading = element<QLabel>(pageName, QStringLiteral("Label1"));
    auto *button = element<QPushButton>(pageName, QStringLiteral("HideButton"));
    // On the help page the heading covers x from 16 to 632 and starts at y = 16, while the button
    // covers 532 to 647 and 0 to 25. They share 100 by 9 pixels. On the other page the heading
    // ends at 616, which leaves 84 by 9.
    const QRect overlap = heading->geometry().intersected(button->geometry());
    QVERIFY(!overlap.isEmpty());
    // childAt gives the topmost visible child at the point, so a heading stacked above the button
    // would be found here instead.
    QCOMPARE(page(pageName)->widget()->childAt(overlap.center()), button);
}

void GuidePagesTest::headingUnderlineRunsUnderTheSpaces_data()
{
    hideButtonLiesOverTheHeading_data();
}

void GuidePagesTest::headingUnderlineRunsUnderTheSpaces()
{
    QFETCH(QString, pageName);
    showPage(page(pageName));
    auto *heading = element<QLabel>(pageName, QStringLiteral("Label1"));
    // grab draws the label alone, so the button that covers its right end is not in the image.
    const QImage image = heading->grab().toImage();
    // Near the right end only spaces stand, so any dark pixel there is the underline.
    const int x = image.width() - 2;
    int dark = 0;
    // The face colour has a grey value of 208, far above the limit of 96. One or two dark pixels
    // in the column fit an underline; more would mean that something else is drawn there.
    for (int y = 0; y < image.height(); ++y)
        dark += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    QVERIFY2(dark > 0, "no underline under the trailing spaces");
    QVERIFY(dark <= 2);
}

void GuidePagesTest::textBlocks_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");

    // Both pages have four text blocks, and block number i shows text file number i of its page.
    for (int i = 1; i <= 4; ++i) {
        const QString memo = QStringLiteral("Memo%1").arg(i);
        QTest::addRow("help %d", i)
            << QStringLiteral("help") << memo << QStringLiteral(":/texts/help%1.txt").arg(i);
        QTest::addRow("nwc %d", i)
            << QStringLiteral("nwc") << memo << QStringLiteral(":/texts/nwc%1.txt").arg(i);
    }
}

void GuidePagesTest::textBlocks()
{
    QFETCH(QString, pageName);
    QFETCH(QString, name);
    QFETCH(QString, file);

    GuidePage *guide = page(pageName);
    showPage(guide);
    auto *block = element<GuideTextBlock>(pageName, name);
    QVERIFY(block);

    QVERIFY(block->isReadOnly());
    // An exact comparison: any further flag, such as one for editing, fails it.
    QCOMPARE(block->textInteractionFlags(),
             Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QCOMPARE(block->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(block->frameShape(), QFrame::NoFrame);
    QVERIFY(!block->verticalScrollBar()->isVisible());
    QVERIFY(!block->horizontalScrollBar()->isVisible());
    // Wrapping has to be on for the line count below to mean anything. Without it a line that is
    // too long would still count as one.
    QCOMPARE(block->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    const QImage printed = block->grab().toImage();
    // A point near the bottom right corner, away from the text, shows the block's background. The
    // point at 2, 2 on the next line lies outside every element of the page.
    QCOMPARE(QColor(printed.pixel(printed.width() - 2, printed.height() - 2)), FaceColour);
    QCOMPARE(QColor(guide->widget()->grab().toImage().pixel(2, 2)), FaceColour);
    QCOMPARE(block->font().pixelSize(), 11);
    QVERIFY(!block->font().bold());

    QString expected = resourceText(file);
    // The file ends in a line feed that the block does not hold, so exactly one is taken off
    // before comparing.
    QVERIFY(expected.endsWith(QLatin1Char('\n')));
    expected.chop(1);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(block->toPlainText(), expected);

    // Every line stands on one line of the block, and all of them fit in its height.
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(block->document()->documentLayout());
    QVERIFY(layout);
    qreal height = 0;
    // The plain text layout lays a block out on demand, so blockBoundingRect comes first and
    // lineCount is read after it.
    for (QTextBlock line = block->document()->begin(); line.isValid(); line = line.next()) {
        height += layout->blockBoundingRect(line).height();
        QVERIFY2(line.layout()->lineCount() == 1, qPrintable(line.text()));
    }
    QVERIFY2(height <= block->viewport()->height(),
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(height).arg(block->height())));
    QCOMPARE(block->verticalScrollBar()->maximum(), 0);
}

void GuidePagesTest::textFilesKeepTheirLineLimits_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("blockWidth");
    QTest::addColumn<int>("limit");

    // The limit is the block's width divided by the 7 pixels of a character, rounded down: 609 / 7
    // = 87, 601 / 7 = 85 with 6 pixels over, 585 / 7 = 83 with 4 over.
    QTest::newRow("help1") << QStringLiteral(":/texts/help1.txt") << 609 << 87;
    QTest::newRow("help2") << QStringLiteral(":/texts/help2.txt") << 601 << 85;
    QTest::newRow("help3") << QStringLiteral(":/texts/help3.txt") << 601 << 85;
    QTest::newRow("help4") << QStringLiteral(":/texts/help4.txt") << 585 << 83;
    QTest::newRow("nwc1") << QStringLiteral(":/texts/nwc1.txt") << 609 << 87;
    QTest::newRow("nwc2") << QStringLiteral(":/texts/nwc2.txt") << 585 << 83;
    QTest::newRow("nwc3") << QStringLiteral(":/texts/nwc3.txt") << 585 << 83;
    QTest::newRow("nwc4") << QStringLiteral(":/texts/nwc4.txt") << 585 << 83;
}

void GuidePagesTest::textFilesKeepTheirLineLimits()
{
    QFETCH(QString, file);
    QFETCH(int, blockWidth);
    QFETCH(int, limit);

    // Ties the table's two numbers together, so a changed width cannot keep an old limit.
    QCOMPARE(blockWidth / 7, limit);
    const QString text = resourceText(file);
    QVERIFY(!text.isEmpty());
    QVERIFY2(!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\t')),
             "line feeds and spaces only");
    // The line feed at the end of the file makes the last entry an empty string, which passes the
    // checks below.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QVERIFY2(line.size() <= limit, qPrintable(line));
        QVERIFY2(!line.endsWith(QLatin1Char(' ')), qPrintable(line));
        // From the space to the tilde, the printable ASCII characters.
        for (QChar c : line)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7f, qPrintable(line));
    }
}

void GuidePagesTest::fullLineFitsTheBlockWidth_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");

    // One block for each of the three widths found among the text blocks.
    QTest::newRow("609 pixels") << QStringLiteral("help") << QStringLiteral("Memo1") << 87;
    QTest::newRow("601 pixels") << QStringLiteral("help") << QStringLiteral("Memo2") << 85;
    QTest::newRow("585 pixels") << QStringLiteral("help") << QStringLiteral("Memo4") << 83;
}

void GuidePagesTest::fullLineFitsTheBlockWidth()
{
    QFETCH(QString, pageName);
    QFETCH(QString, name);
    QFETCH(int, limit);

    showPage(page(pageName));
    auto *block = element<GuideTextBlock>(pageName, name);
    // 87 characters fill 609 pixels exactly, so any margin inside the block would wrap the first
    // line. In the 601 pixel block 85 take 595, and one more needs 602, a single pixel too many.
    block->setPlainText(QString(limit, QLatin1Char('W')) + QLatin1Char('\n')
                        + QString(limit + 1, QLatin1Char('W')));
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(block->document()->documentLayout());
    const QTextBlock full = block->document()->begin();
    // The result is not needed: the call makes the layout break the line, without which lineCount
    // below would not have its value.
    layout->blockBoundingRect(full);
    layout->blockBoundingRect(full.next());
    QCOMPARE(full.layout()->lineCount(), 1);
    QCOMPARE(full.next().layout()->lineCount(), 2);
}

void GuidePagesTest::textCanBeCopiedButNotChanged()
{
    showPage(m_help);
    GuideTextBlock *block = m_help->Memo3;
    const QString text = block->toPlainText();
    block->setFocus();

    // This text serves two checks: Ctrl+V must not put it into the block, and Ctrl+X must not
    // replace it on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(block, QStringLiteral("typed"));
    QTest::keyClick(block, Qt::Key_Backspace);
    QTest::keyClick(block, Qt::Key_Delete);
    QTest::keyClick(block, Qt::Key_V, Qt::ControlModifier);
    // Everything is selected first, so that cutting and deleting have something to act on.
    QTest::keyClick(block, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(block, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(block, Qt::Key_Delete);
    QCOMPARE(block->toPlainText(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));

    QTest::keyClick(block, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(block, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);

    // Ctrl+Home drops the selection and goes to the start; three steps with Shift then select the
    // first three characters. This shows that part of the text can be selected by keyboard.
    QTest::keyClick(block, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(block, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(block, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(block, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(block, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text.left(3));
}

void GuidePagesTest::textBlockTakesEnter()
{
    showPage(m_nwc);
    m_nwc->Memo2->setFocus();
    // F5 proves that a key the block does not use reaches the window. Without that, the missing
    // Return and Enter below would prove nothing.
    QTest::keyClick(m_nwc->Memo2, Qt::Key_F5);
    QCOMPARE(m_window->keys, QList<int> {Qt::Key_F5});
    QTest::keyClick(m_nwc->Memo2, Qt::Key_Return);
    QTest::keyClick(m_nwc->Memo2, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_window->keys, QList<int> {Qt::Key_F5});
    // Neither key may set off a hide button while a text block has the focus.
    QVERIFY(m_nwc->isVisible());
}

void GuidePagesTest::wheelOverTextBlockGoesToThePage_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // The value is wrapped in the flags type because the type of a data value has to match its
    // column; the bare enumerator has another type.
    QTest::newRow("plain") << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("with Ctrl, no zoom") << Qt::KeyboardModifiers(Qt::ControlModifier);
}

// An ignored wheel event goes on to the page behind the block (the real wheel is in
// guidepages_x11_test).
void GuidePagesTest::wheelOverTextBlockGoesToThePage()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);

    showPage(m_help);
    GuideTextBlock *block = m_help->Memo1;
    const QFont font = block->font();
    const QPoint at(100, 50);
    // An angle of -120 is one notch of a common wheel, turned down. The event goes straight to the
    // viewport, the widget under the pointer in a scrolling view.
    QWheelEvent wheel(at, block->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(block->viewport(), &wheel);
    QVERIFY(!wheel.isAccepted());
    // A read-only QPlainTextEdit by itself changes its font size on Ctrl and wheel, which the
    // second row would reveal here.
    QCOMPARE(block->font(), font);
    QCOMPARE(block->verticalScrollBar()->value(), 0);
}

void GuidePagesTest::workedExamplesAgreeWithTheEngine_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("chord");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<bool>("useB");
    QTest::addColumn<QString>("result");

    QTest::newRow("G up 6 with sharps")
        << QStringLiteral("Example 1: The chord G, with mainly sharps, transposed upwards by 6 "
                          "semitones, gives C#.")
        << QStringLiteral("G") << true << 6 << true << true << QStringLiteral("C#");
    QTest::newRow("Eb down 4 with H, sharps")
        << QStringLiteral("Example 2: The chord Eb, transposed downwards by 4 semitones with H "
                          "chosen, gives H.")
        << QStringLiteral("Eb") << false << 4 << true << false << QStringLiteral("H");
    // The sentence names neither sharps nor flats, so it must hold for both. Eb down 4 lands on a
    // note without an accidental, and H is its name when B is not chosen.
    QTest::newRow("Eb down 4 with H, flats")
        << QStringLiteral("Example 2: The chord Eb, transposed downwards by 4 semitones with H "
                          "chosen, gives H.")
        << QStringLiteral("Eb") << false << 4 << false << false << QStringLiteral("H");
}

void GuidePagesTest::workedExamplesAgreeWithTheEngine()
{
    QFETCH(QString, sentence);
    QFETCH(QString, chord);
    QFETCH(bool, up);
    QFETCH(int, semitones);
    QFETCH(bool, sharps);
    QFETCH(bool, useB);
    QFETCH(QString, result);

    // The file breaks its lines at 85 characters at most, and the first sentence has 88.
    // simplified turns line breaks and runs of spaces into single spaces, so a sentence is found
    // across lines.
    const QString text = resourceText(QStringLiteral(":/texts/help3.txt")).simplified();
    QVERIFY2(text.contains(sentence), qPrintable(text));

    lirenza::TransposeOptions options;
    options.Up = up;
    options.Semitones = semitones;
    options.UseSharps = sharps;
    options.UseB = useB;
    QCOMPARE(QString::fromStdString(lirenza::TransposeText(chord.toStdString(), options)), result);
}

void GuidePagesTest::scrollRange_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<int>("contentHeight");

    // The lower edge of the bottom hide button in elements_data: 876 + 25 here and 1211 + 25 in
    // the next row.
    QTest::newRow("help") << QStringLiteral("help") << 901;
    QTest::newRow("nwc") << QStringLiteral("nwc") << 1236;
}

void GuidePagesTest::scrollRange()
{
    QFETCH(QString, pageName);
    QFETCH(int, contentHeight);

    GuidePage *guide = page(pageName);
    showPage(guide);
    // Size, minimum and maximum agree, so the page cannot be resized.
    QCOMPARE(guide->size(), QSize(664, 404));
    QCOMPARE(guide->minimumSize(), QSize(664, 404));
    QCOMPARE(guide->maximumSize(), QSize(664, 404));
    QCOMPARE(guide->contentHeight(), contentHeight);
    QCOMPARE(guide->scrollPosition(), 0);

    QVERIFY(!guide->horizontalScrollBar()->isVisible());
    QCOMPARE(guide->horizontalScrollBar()->maximum(), 0);
    QScrollBar *bar = guide->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(QRect(bar->mapTo(guide, QPoint(0, 0)), bar->size()), QRect(647, 0, 17, 404));
    // The range is what does not fit in the view: 901 - 404 = 497 and 1236 - 404 = 832.
    QCOMPARE(bar->maximum(), contentHeight - 404);

    auto *bottomButton = element<QPushButton>(pageName, QStringLiteral("HideButton2"));
    // A position past the end is cut back to the maximum.
    guide->setScrollPosition(bar->maximum() + 100);
    QCOMPARE(guide->scrollPosition(), contentHeight - 404);
    const QRect onPage(bottomButton->mapTo(guide, QPoint(0, 0)), bottomButton->size());
    // QRect::bottom() is the last row inside, hence the + 1. Scrolled to the end, the button
    // stands at 876 - 497 = 379 and ends at 404, the page's height.
    QCOMPARE(onPage.bottom() + 1, guide->height());
    QCOMPARE(onPage.right() + 1, 647);

    // The page's own flat bar: grey track, the button face elsewhere.
    const QImage image = bar->grab().toImage();
    QCOMPARE(image.width(), 17);
    // The middle column, at 18 + (404 - 36) / 4 = 110. The page is still scrolled to its end, so
    // the slider is far down and this point shows the track.
    QCOMPARE(QColor(image.pixel(8, 18 + (image.height() - 36) / 4)), QColor(128, 128, 128));
}

void GuidePagesTest::hideButtons_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("scrollAfterHiding");

    // The pages differ here: help keeps its position when hidden, and the other page goes back to
    // the top.
    QTest::newRow("help, top") << QStringLiteral("help") << QStringLiteral("HideButton") << 250;
    QTest::newRow("help, bottom") << QStringLiteral("help") << QStringLiteral("HideButton2") << 250;
    QTest::newRow("nwc, top") << QStringLiteral("nwc") << QStringLiteral("HideButton") << 0;
    QTest::newRow("nwc, bottom") << QStringLiteral("nwc") << QStringLiteral("HideButton2") << 0;
}

void GuidePagesTest::hideButtons()
{
    QFETCH(QString, pageName);
    QFETCH(QString, button);
    QFETCH(int, scrollAfterHiding);

    GuidePage *guide = page(pageName);
    showPage(guide);
    // Within both ranges, 497 and 832, so the position is not cut back and a reset to 0 can be
    // told from a kept one.
    guide->setScrollPosition(250);
    auto *hideButton = element<QPushButton>(pageName, button);
    QVERIFY(hideButton);
    // click() works wherever the page is scrolled; at 250 the top button is out of view.
    hideButton->click();
    QVERIFY(guide->isHidden());
    QCOMPARE(guide->scrollPosition(), scrollAfterHiding);

    guide->show();
    // Asked again, because showing the page must not move it either.
    QCOMPARE(guide->scrollPosition(), scrollAfterHiding);
}

void GuidePagesTest::focusOrder_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QStringList>("order");

    // The first name stands again at the end, to check that Tab goes round. On this page the
    // bottom button comes after the text blocks, on the other one before them.
    QTest::newRow("help") << QStringLiteral("help")
                          << QStringList {"HideButton", "Memo1",       "Memo2",     "Memo3",
                                          "Memo4",      "HideButton2", "HideButton"};
    QTest::newRow("nwc") << QStringLiteral("nwc")
                         << QStringList {"HideButton", "HideButton2", "Memo1",     "Memo2",
                                         "Memo3",      "Memo4",       "HideButton"};
}

void GuidePagesTest::focusOrder()
{
    QFETCH(QString, pageName);
    QFETCH(QStringList, order);

    GuidePage *guide = page(pageName);
    showPage(guide);
    m_window->activateWindow();
    // Without an active window there is no focus widget to send keys to.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    element(pageName, order.first())->setFocus();
    for (const QString &name : order.mid(1)) {
        // Tab goes to whatever has the focus now, so the text blocks have to let it through as
        // well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), name);
        // The page scrolls the focused element into view.
        const QRect onPage(focus->mapTo(guide->viewport(), QPoint(0, 0)), focus->size());
        // A part in view is enough.
        QVERIFY2(guide->viewport()->rect().intersects(onPage), qPrintable(name));
    }
}

void GuidePagesTest::enterPressesFocusedHideButton_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("isDefault");

    QTest::newRow("help, top") << QStringLiteral("help") << QStringLiteral("HideButton") << true;
    QTest::newRow("help, bottom") << QStringLiteral("help") << QStringLiteral("HideButton2")
                                  << true;
    QTest::newRow("nwc, top") << QStringLiteral("nwc") << QStringLiteral("HideButton") << true;
    // This button is not the default one, yet Return must press it when it has the focus.
    QTest::newRow("nwc, bottom") << QStringLiteral("nwc") << QStringLiteral("HideButton2") << false;
}

void GuidePagesTest::enterPressesFocusedHideButton()
{
    QFETCH(QString, pageName);
    QFETCH(QString, button);
    QFETCH(bool, isDefault);

    GuidePage *guide = page(pageName);
    showPage(guide);
    auto *hideButton = element<QPushButton>(pageName, button);
    QCOMPARE(hideButton->isDefault(), isDefault);
    hideButton->setFocus();
    QTest::keyClick(hideButton, Qt::Key_Return);
    QVERIFY(guide->isHidden());
    // The button uses the key up; had it passed it on, the window would have recorded it.
    QVERIFY(m_window->keys.isEmpty());
}

QTEST_MAIN(GuidePagesTest)
#include "guidepages_headless_test.moc"
