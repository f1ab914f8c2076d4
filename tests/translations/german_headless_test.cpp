// The window, its guide pages and the About box in German: the language follows the locale, and
// every German text fits the control the layout gives it, at the fonts the program gets, with
// accelerators that stay unique and stay where the English ones are.
#include "aboutbox.h"
#include "bevelpanel.h"
#include "buildsettings.h"
#include "editortext.h"
#include "helpframe.h"
#include "mainform.h"
#include "modalwatcher.h"
#include "nwcframe.h"
#include "pictureabovebutton.h"
#include "stepsfield.h"
#include "translations.h"
#include "transposer.h"

#include <QAccessible>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPlainTextDocumentLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextBlock>
#include <QTranslator>

#include <algorithm>
#include <memory>

namespace {

// Relies on the installed translators being children of the application object. findChildren
// returns a list of its own, so deleting them inside the loop does not disturb it.
void removeTranslators()
{
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// English is the language of the C locale.
void useLanguage(const QString &language)
{
    // Clearing first keeps translators from piling up and lets English run with none installed.
    removeTranslators();
    const QLocale locale = language.isEmpty() ? QLocale::c() : QLocale(language);
    // The expected result is the two-letter language, or an empty string for English. A failed
    // comparison returns from this helper alone; the calling test runs on but is marked as failed.
    QCOMPARE(lirenza::installTranslators(*qApp, locale), language.left(2));
}

// A guide text as written (language empty) or in a translation's language, whatever the
// program's language.
QString resourceText(const QString &path, const QString &language = {})
{
    // The locale is given outright, where a QFile on the same path would follow the program's
    // default locale. That makes the result usable as the reference for what the program shows.
    const QResource resource(path, language.isEmpty() ? QLocale::c() : QLocale(language));
    return QString::fromUtf8(resource.uncompressedData());
}

// The letter that Alt operates: the one after a single "&".
QChar accelerator(const QString &caption)
{
    // Stops one short of the end, so a lone "&" as the last character marks nothing.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        // A doubled "&" stands for the character itself, so both are skipped: "A && &B" gives "b".
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

// Any other kind of widget yields a null string, and that is what keeps it out of textControls and
// of the checks built on it.
QString shownText(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        return box->title();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    return {};
}

// Why the widget's text does not fit it, or nothing when it does.
QString misfit(QWidget *widget)
{
    const QString text = shownText(widget);
    if (text.isEmpty())
        return {};
    const QFontMetrics metrics(widget->font());
    QStyle *style = widget->style();
    QSize needed;
    QRect room;

    if (auto *button = dynamic_cast<PictureAboveButton *>(widget)) {
        // Its caption stands on one line under the picture, across the button's face.
        if (text.contains(QLatin1Char('\n')))
            return QStringLiteral("a caption of more than one line under the picture");
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        needed = metrics.size(Qt::TextShowMnemonic, text);
        // The room is given the height of one line, so in effect the width decides here; the
        // picture's share of the height is not examined.
        room.setHeight(metrics.height());
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        needed = metrics.size(Qt::TextShowMnemonic, text);
        // The icon stands beside the text with a gap of 4 pixels, so an icon 16 pixels wide adds
        // 20 to the width needed.
        if (!button->icon().isNull())
            needed.rwidth() += button->iconSize().width() + 4;
    } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = text;
        room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        // Spaces around the caption are left out, as they show nothing that could be cut off.
        needed = metrics.size(Qt::TextShowMnemonic, text.trimmed());
    } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = text;
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        room = box->rect();
        needed = metrics.size(Qt::TextShowMnemonic, text);
        // The style sizes the title to its text; it must stand within the box.
        if (title.left() + needed.width() > room.width() || !room.contains(title))
            return QStringLiteral("title %1 wide at %2,%3 %4x%5 in a box %6x%7")
                .arg(needed.width())
                .arg(title.left())
                .arg(title.top())
                .arg(title.width())
                .arg(title.height())
                .arg(box->width())
                .arg(box->height());
        return {};
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        // A plain-text label shows "&" as a character, so it counts towards the width. Otherwise
        // it is taken as the accelerator mark and takes no room.
        const int flags = label->textFormat() == Qt::PlainText ? 0 : int(Qt::TextShowMnemonic);
        room = label->contentsRect();
        needed = metrics.size(flags, text);
    } else {
        return {};
    }
    // Text exactly as large as its room still fits.
    if (needed.width() > room.width() || needed.height() > room.height())
        return QStringLiteral("needs %1x%2, has %3x%4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    return {};
}

// Where the label's last visible character ends, trailing spaces left out, in its area.
int visibleRight(const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (QString line : label->text().split(QLatin1Char('\n'))) {
        // Captions may be padded at the end to lengthen an underline or to cover an area. No-break
        // spaces count as spaces here too.
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        widest = std::max(widest, metrics.horizontalAdvance(line.remove(QLatin1Char('&'))));
    }
    // Centred text has half of the spare width on its left. For a label at x 10, 100 wide, with 40
    // pixels of text, the text runs from 40 to 10 + (100 + 40) / 2 - 1 = 79, its last pixel
    // included.
    if (label->alignment() & Qt::AlignHCenter)
        return label->x() + (label->width() + widest) / 2 - 1;
    return label->x() + label->contentsRect().left() + widest - 1;
}

// Why the label runs out of its area or into a neighbour on its line, or nothing.
QString overrun(const QLabel *label)
{
    const QWidget *area = label->parentWidget();
    // The label's geometry and the parent's rect are in the same coordinates. One pixel along each
    // edge is kept free.
    if (!area->rect().adjusted(1, 1, -1, -1).contains(label->geometry()))
        return QStringLiteral("runs out of its area");
    const int right = visibleRight(label);
    for (const QObject *object : area->children()) {
        const auto *neighbour = qobject_cast<const QWidget *>(object);
        // isHidden is true for a widget hidden by itself, but not for one that is merely on a page
        // not being shown, so the neighbours on such pages are still compared.
        if (!neighbour || neighbour == label || neighbour->isHidden())
            continue;
        const QRect other = neighbour->geometry();
        // Controls on one line can differ a little in their top edge; up to 3 pixels still count
        // as the same line. Only neighbours starting further right matter, and touching their
        // first pixel is already an overrun.
        const bool onItsLine = qAbs(other.top() - label->y()) < 4;
        if (onItsLine && other.left() > label->x() && right >= other.left())
            return QStringLiteral("runs into %1").arg(neighbour->objectName());
    }
    return {};
}

// Every text of a window with its control, the guide pages' contents built.
QList<QWidget *> textControls(QWidget *window)
{
    // The search goes through all descendants, on hidden pages as well. A guide page adds its
    // controls only once it is built, which mainWindow sees to.
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!shownText(widget).isEmpty())
            controls << widget;
    }
    return controls;
}

// Stops at the first control that fails, but returns normally to the caller. A test that must not
// go on after that has to ask QTest::currentTestFailed().
void checkFits(QWidget *window)
{
    for (QWidget *control : textControls(window)) {
        const QString why = misfit(control);
        QVERIFY2(why.isEmpty(),
                 qPrintable(QStringLiteral("%1 \"%2\": %3")
                                .arg(control->objectName(), shownText(control), why)));
        if (auto *label = qobject_cast<QLabel *>(control)) {
            const QString where = overrun(label);
            QVERIFY2(where.isEmpty(), qPrintable(label->objectName() + QLatin1Char(' ') + where));
        }
    }
}

// The accelerators of a window by control, its guide pages' contents built.
QMap<QString, QChar> accelerators(QWidget *window)
{
    QMap<QString, QChar> keys;
    for (QWidget *control : textControls(window)) {
        const auto *label = qobject_cast<const QLabel *>(control);
        // A label passes its accelerator on to its buddy, so without one, or with plain text, an
        // "&" in it operates nothing and is not collected.
        if (label && (label->textFormat() == Qt::PlainText || !label->buddy()))
            continue;
        const QChar key = accelerator(shownText(control));
        if (!key.isNull())
            keys.insert(control->parentWidget()->objectName() + QLatin1Char('/')
                            + control->objectName(),
                        key);
    }
    return keys;
}

// Both guide pages are built before the window is shown, so that searches find their controls. The
// language has to be set before the call, as the tests read the texts of a freshly made window.
std::unique_ptr<TMainForm> mainWindow()
{
    auto form = std::make_unique<TMainForm>();
    form->HelpFrame1->ensureBuilt();
    form->NWCFrame1->ensureBuilt();
    form->show();
    return form;
}

} // namespace

// Each test makes its own window after the language is set and checks the real controls: their
// texts, the geometry the layout gives them and their reaction to clicks and keys. Rows that need
// English switch the language themselves, and init brings German back for the next one.
class GermanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanupTestCase();

    void languageFollowsTheLocale_data();
    void languageFollowsTheLocale();

    void cLocaleKeepsTheTextsAsWritten_data();
    void cLocaleKeepsTheTextsAsWritten();

    void textsFitTheirControls_data();
    void textsFitTheirControls();
    void acceleratorsStayUniqueAndInPlace();
    void optionsButtonStillTellsTheDrawer();
    void theWindowSpeaksGerman();
    void messagesInGerman();

    void textBlocksFitTheirPlace_data();
    void textBlocksFitTheirPlace();
    void headingsLeaveTheHideButtonFree();
    void workedExamplesAgreeWithTheEngine_data();
    void workedExamplesAgreeWithTheEngine();
    void helpTellsWhatTheWindowReads_data();
    void helpTellsWhatTheWindowReads();
};

// Runs before each test function and each data row, so a row that ended in English or without
// translators does not affect the next.
void GermanTest::init()
{
    useLanguage(QStringLiteral("de"));
}

void GermanTest::cleanupTestCase()
{
    removeTranslators();
}

void GermanTest::languageFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("de") << "de"
                        << "de";
    QTest::newRow("de_DE") << "de_DE"
                           << "de";
    QTest::newRow("de_AT") << "de_AT"
                           << "de";
    QTest::newRow("de_CH") << "de_CH"
                           << "de";
    QTest::newRow("en_US") << "en_US"
                           << "";
    QTest::newRow("en_GB") << "en_GB"
                           << "";
    // A language without a translation falls back to the texts as written and reports an empty
    // language, just like English.
    QTest::newRow("fr_FR") << "fr_FR"
                           << "";
    QTest::newRow("C") << "C"
                       << "";
}

void GermanTest::languageFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    // init has installed German, and its translators would otherwise answer in the English rows
    // and be counted below.
    removeTranslators();
    QCOMPARE(lirenza::installTranslators(*qApp, QLocale(locale)), language);
    const bool german = !language.isEmpty();
    QCOMPARE(QCoreApplication::translate("TMainForm", "&Transpose"),
             german ? QStringLiteral("&Umsetzen") : QStringLiteral("&Transpose"));
    // Qt's own texts, in the Open dialog and the standard buttons, with the program's.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
             german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    // No translator at all beside an English window: every text is as written.
    QCOMPARE(qApp->findChildren<QTranslator *>().size(), german ? 2 : 0);
    // The guide texts follow the translators.
    QCOMPARE(QLocale().language(), german ? QLocale::German : QLocale::C);
    // QFile picks the language variant of a resource by the default locale, while resourceText
    // asks for it by name. Equal contents show that the two agree.
    QFile help(QStringLiteral(":/texts/help1.txt"));
    QVERIFY(help.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(help.readAll()),
             resourceText(help.fileName(), german ? language : QString()));
}

void GermanTest::cLocaleKeepsTheTextsAsWritten_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcMessages");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<bool>("asWritten");
    // The columns stand for LC_ALL, LC_MESSAGES and LANG, and an empty value means that the
    // variable is unset. The first one set decides, in that order.
    QTest::newRow("LANG=C") << QByteArray() << QByteArray() << QByteArray("C") << true;
    QTest::newRow("LANG=C.UTF-8") << QByteArray() << QByteArray() << QByteArray("C.UTF-8") << true;
    QTest::newRow("LANG=POSIX") << QByteArray() << QByteArray() << QByteArray("POSIX") << true;
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << true;
    QTest::newRow("LANG=de_DE") << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8")
                                << false;
    QTest::newRow("LC_ALL=C over LANG=de_DE")
        << QByteArray("C") << QByteArray() << QByteArray("de_DE.UTF-8") << true;
    QTest::newRow("LC_MESSAGES=de_AT over LANG=C")
        << QByteArray() << QByteArray("de_AT.UTF-8") << QByteArray("C") << false;
    QTest::newRow("LC_ALL=de_CH over LC_MESSAGES=C")
        << QByteArray("de_CH.UTF-8") << QByteArray("C") << QByteArray() << false;
}

void GermanTest::cLocaleKeepsTheTextsAsWritten()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcMessages);
    QFETCH(QByteArray, lang);
    QFETCH(bool, asWritten);
    const QByteArray names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    QByteArray saved[4];
    // The environment belongs to the whole process, so the old values are kept and put back before
    // the first check. A failing QCOMPARE returns at once and would otherwise leave the row's
    // values to the tests that follow.
    for (int i = 0; i < 4; ++i)
        saved[i] = qgetenv(names[i].constData());
    // LANGUAGE names German in each row, so the rows expecting the C locale also show that it does
    // not override that.
    const QByteArray values[] = {lcAll, lcMessages, lang, "de_DE:de"};
    for (int i = 0; i < 4; ++i) {
        if (values[i].isEmpty())
            qunsetenv(names[i].constData());
        else
            qputenv(names[i].constData(), values[i]);
    }
    const bool inC = lirenza::messagesInCLocale();
    for (int i = 0; i < 4; ++i) {
        if (saved[i].isEmpty())
            qunsetenv(names[i].constData());
        else
            qputenv(names[i].constData(), saved[i]);
    }
    QCOMPARE(inC, asWritten);
    if (asWritten) {
        removeTranslators();
        QCOMPARE(lirenza::installTranslators(*qApp, QLocale::c()), QString());
    }
}

void GermanTest::textsFitTheirControls_data()
{
    QTest::addColumn<QString>("language");
    // The English window is the measure's own check: it fits as laid out.
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
}

void GermanTest::textsFitTheirControls()
{
    QFETCH(QString, language);
    useLanguage(language);
    auto form = mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    checkFits(form.get());
    // Opening the drawer changes the button's caption and moves the options panel, so everything
    // is measured a second time in that state.
    form->OptionsButtonClick();
    checkFits(form.get());
    // checkFits returns here even when it failed, and the About box would then only add further
    // failures to the first.
    if (QTest::currentTestFailed())
        return;

    TAboutBox box(form.get());
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    checkFits(&box);
}

void GermanTest::acceleratorsStayUniqueAndInPlace()
{
    useLanguage({});
    // The English window lives until the end of this statement, and the map holds copies. It is
    // therefore gone before the language changes.
    const QMap<QString, QChar> english = accelerators(mainWindow().get());
    useLanguage(QStringLiteral("de"));
    auto form = mainWindow();
    const QMap<QString, QChar> german = accelerators(form.get());

    // The maps are ordered by key, so equal lists mean that the same controls have an accelerator
    // in both languages. The letters themselves may differ.
    QCOMPARE(german.keys(), english.keys());
    QList<QChar> keys = german.values();
    // Sorting brings equal letters together, so looking at neighbours is enough to find one used
    // twice.
    std::sort(keys.begin(), keys.end());
    QVERIFY2(std::adjacent_find(keys.begin(), keys.end()) == keys.end(),
             qPrintable(QStringList(german.keys()).join(QLatin1Char(' '))));
    // Umlauts are letters as well, and the limit of 128 is what rules them out.
    for (const QChar key : std::as_const(keys))
        QVERIFY(key.isLetter() && key.unicode() < 128);

    // Alt with the letter operates the control, the drawer's options also while it is closed.
    form->activateWindow();
    // Shortcuts reach only the active window, so the keys are sent once it has become active.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY(form->FlatRadio->isChecked());
    QTest::keyClick(form.get(), Qt::Key_W, Qt::AltModifier);
    QTRY_VERIFY(form->DownRadio->isChecked());
    // The two options were switched without the drawer moving; the next key then opens it.
    QCOMPARE(form->OptionsPanel->x(), TMainForm::DrawerClosedLeft);
    QTest::keyClick(form.get(), Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(form->OptionsPanel->x(), TMainForm::DrawerOpenLeft);
}

void GermanTest::optionsButtonStillTellsTheDrawer()
{
    auto form = mainWindow();
    // The arrows tell the state: ">>>" while the drawer is closed, "<<<" while it is open.
    QCOMPARE(form->OptionsButton->text(), QStringLiteral("&Optionen >>>"));
    form->OptionsButton->click();
    QCOMPARE(form->OptionsPanel->x(), TMainForm::DrawerOpenLeft);
    QCOMPARE(form->OptionsButton->text(), QStringLiteral("&Optionen <<<"));
    form->HideButton->click();
    QCOMPARE(form->OptionsPanel->x(), TMainForm::DrawerClosedLeft);
    QCOMPARE(form->OptionsButton->text(), QStringLiteral("&Optionen >>>"));
    // The drawer is opened again so that the help button has something to close; without this the
    // last checks would hold in any case.
    form->OptionsButton->click();
    form->HelpButton->click();
    QCOMPARE(form->OptionsPanel->x(), TMainForm::DrawerClosedLeft);
    QCOMPARE(form->OptionsButton->text(), QStringLiteral("&Optionen >>>"));
}

void GermanTest::theWindowSpeaksGerman()
{
    auto form = mainWindow();
    // Asks through the accessibility interface, as a screen reader does. The "&" of a caption is
    // not part of that name.
    const auto announced = [](QWidget *control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    };
    QCOMPARE(announced(form->TransposeButton), QStringLiteral("Umsetzen"));
    QCOMPARE(announced(form->PasteButton), QStringLiteral("Einfügen"));
    QCOMPARE(announced(form->TextMemo), QStringLiteral("Akkordtext"));
    QCOMPARE(announced(form->Steps), QStringLiteral("Um wie viele Halbtöne transponieren"));
    QCOMPARE(announced(form->BGroupBox), QStringLiteral("Ton H als:"));
    // The eleven no-break spaces belong to the label's text. visibleRight leaves them out when it
    // measures the label.
    QCOMPARE(form->OptionsLabel->text(), QStringLiteral("Optionen:") + QString(11, QChar::Nbsp));
    QCOMPARE(form->PasteButton->toolTip(),
             QStringLiteral("Textfeld leeren und aus der Zwischenablage einfügen"));
    QCOMPARE(form->UndoButton->toolTip(),
             QStringLiteral("Das letzte Transponieren rückgängig machen"));
    QCOMPARE(form->HelpButton->toolTip(), QStringLiteral("Anleitung zu Lirenza anzeigen"));
    QCOMPARE(form->Label2->text(), QStringLiteral("Bitte warten …"));
    // The program's name and the note names stay.
    QCOMPARE(form->windowTitle(),
             QStringLiteral("| Fenwold | Lirenza | %1 |")
                 .arg(QLatin1StringView(lirenza::build::CaptionVersion)));
    QCOMPARE(form->BRadio->text(), QStringLiteral("B"));
    QCOMPARE(form->HRadio->text(), QStringLiteral("H"));

    // The search starts at the page and not at the window, as both pages have a control named
    // Memo1.
    QCOMPARE(announced(form->HelpFrame1->findChild<QWidget *>(QStringLiteral("Memo1"))),
             QStringLiteral("So benutzen Sie Lirenza"));
    QCOMPARE(announced(form->NWCFrame1->findChild<QWidget *>(QStringLiteral("Image2"))),
             QStringLiteral("Abb. 2 und Abb. 3"));
    QCOMPARE(
        form->NWCFrame1->Label14->text(),
        QStringLiteral("Denken Sie daran, die Akkordzeile vor dem Abspielen stummzuschalten."));

    TAboutBox box(form.get());
    QCOMPARE(box.windowTitle(), QStringLiteral("Über Lirenza"));
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Lirenza"));
    // The tooltip is read after one click, when it offers to play.
    box.VrAnimate1Click();
    QCOMPARE(box.findChild<QWidget *>(QStringLiteral("VrAnimate1"))->toolTip(),
             QStringLiteral("Abspielen"));
}

void GermanTest::messagesInGerman()
{
    // Without this the name would be that of the test's executable; the message about the number
    // is expected under the program's name.
    QApplication::setApplicationName(QStringLiteral("Lirenza"));
    auto form = mainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Has to stand before the first call that shows a message, as it collects their titles and
    // texts in the order they appear.
    ModalWatcher watcher;
    // Three mistakes in turn: no text at all, a step count that is no number once there is text,
    // and a file that does not exist.
    form->TransposeButtonClick();
    lirenza::setEditorText(form->TextMemo, QStringLiteral("Am"));
    form->Steps->setText(QStringLiteral("x"));
    form->TransposeButtonClick();
    form->openFile(QStringLiteral("/nonexistent/chords.txt"));

    // Checked ahead of the entries, so that the indexes below are within range.
    QCOMPARE(watcher.records.size(), std::size_t(3));
    QCOMPARE(watcher.records[0].title, QStringLiteral("Warnung"));
    QCOMPARE(watcher.records[0].text, QStringLiteral("Keine Akkorde eingegeben!"));
    QCOMPARE(watcher.records[1].title, QStringLiteral("Lirenza"));
    QCOMPARE(watcher.records[1].text, QStringLiteral("„x“ ist keine gültige ganze Zahl."));
    QCOMPARE(watcher.records[2].text,
             QStringLiteral("Die Datei „/nonexistent/chords.txt“ kann nicht geöffnet werden."));
}

void GermanTest::textBlocksFitTheirPlace_data()
{
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("lineLimit");
    // The longest line allowed in each block, in characters, for Memo1 to Memo4 in this order.
    const int helpLimits[] = {87, 85, 85, 83};
    const int nwcLimits[] = {87, 83, 83, 83};
    for (int i = 1; i <= 4; ++i) {
        const QString memo = QStringLiteral("Memo%1").arg(i);
        QTest::addRow("help %d", i)
            << "HelpFrame1" << memo << QStringLiteral(":/texts/help%1.txt").arg(i)
            << helpLimits[i - 1];
        QTest::addRow("nwc %d", i)
            << "NWCFrame1" << memo << QStringLiteral(":/texts/nwc%1.txt").arg(i)
            << nwcLimits[i - 1];
    }
}

void GermanTest::textBlocksFitTheirPlace()
{
    QFETCH(QString, pageName);
    QFETCH(QString, name);
    QFETCH(QString, file);
    QFETCH(int, lineLimit);

    auto form = mainWindow();
    auto *page = form->findChild<GuidePage *>(pageName);
    // The page has to be on show for the block to get its real size, against which wrapping and
    // height are measured below.
    page->show();
    auto *block = page->findChild<GuideTextBlock *>(name);
    QVERIFY(block);
    QString expected = resourceText(file, QStringLiteral("de"));
    QVERIFY(expected.endsWith(QLatin1Char('\n')));
    // The file ends with a line break that the block does not show.
    expected.chop(1);
    QCOMPARE(block->toPlainText(), expected);
    const QString english = resourceText(file);
    QVERIFY(!english.isEmpty());
    // A missing German text would be answered with the one as written, and the comparison above
    // would still hold. Different openings show that there really is a translation.
    QVERIFY(!english.startsWith(expected.left(20)));

    for (const QString &line : expected.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= lineLimit, qPrintable(line));
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(block->document()->documentLayout());
    QVERIFY(layout);
    // Each line of the text is a block of the document. More than one layout line in a block means
    // it was wrapped, and the sum of the heights must not exceed the visible area.
    qreal height = 0;
    for (QTextBlock line = block->document()->begin(); line.isValid(); line = line.next()) {
        height += layout->blockBoundingRect(line).height();
        QVERIFY2(line.layout()->lineCount() == 1, qPrintable(line.text()));
    }
    QVERIFY2(height <= block->viewport()->height(),
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(height).arg(block->height())));
    // A maximum of 0 means that there is nothing to scroll.
    QCOMPARE(block->verticalScrollBar()->maximum(), 0);
}

void GermanTest::headingsLeaveTheHideButtonFree()
{
    auto form = mainWindow();
    // The casts give the list one element type, as the two members have different classes.
    for (GuidePage *page :
         {static_cast<GuidePage *>(form->HelpFrame1), static_cast<GuidePage *>(form->NWCFrame1)}) {
        auto *heading = page->findChild<QLabel *>(QStringLiteral("Label1"));
        auto *hide = page->findChild<QPushButton *>(QStringLiteral("HideButton"));
        // Measured without the trailing spaces: the label itself may reach as far as the button,
        // but its visible text may not.
        const int textEnd = heading->x()
            + QFontMetrics(heading->font()).horizontalAdvance(heading->text().trimmed());
        QVERIFY2(textEnd < hide->x(), qPrintable(heading->text()));
        // The trailing spaces still carry the underline as far as in English.
        QCOMPARE(heading->text().size(), page == form->HelpFrame1 ? 77 : 75);
    }
}

void GermanTest::workedExamplesAgreeWithTheEngine_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("chord");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<bool>("useB");
    QTest::addColumn<QString>("result");
    // Six semitones up from G is C#, which would be Db with flats.
    QTest::newRow("G up 6, sharps")
        << QStringLiteral("Beispiel 1: Der Akkord G, vorwiegend mit Kreuzen, um 6 Halbtöne "
                          "aufwärts transponiert, ergibt C#.")
        << "G" << true << 6 << true << "C#";
    // Four semitones down from Eb is the note below C, which is written H because useB is false.
    QTest::newRow("Eb down 4 with H")
        << QStringLiteral("Beispiel 2: Der Akkord Eb, mit H um 4 Halbtöne abwärts transponiert, "
                          "ergibt H.")
        << "Eb" << false << 4 << false << "H";
}

void GermanTest::workedExamplesAgreeWithTheEngine()
{
    QFETCH(QString, sentence);
    QFETCH(QString, chord);
    QFETCH(bool, up);
    QFETCH(int, semitones);
    QFETCH(bool, useB);
    QFETCH(QString, result);

    // simplified() turns line breaks and runs of spaces into single spaces, so a sentence is found
    // even where the file wraps it.
    const QString text =
        resourceText(QStringLiteral(":/texts/help3.txt"), QStringLiteral("de")).simplified();
    QVERIFY2(text.contains(sentence), qPrintable(text));
    lirenza::TransposeOptions options;
    options.Up = up;
    options.Semitones = semitones;
    options.UseSharps = true;
    options.UseB = useB;
    // The sentence was found above as written, and here the engine has to give the same result, so
    // neither can change without the other.
    QCOMPARE(QString::fromStdString(lirenza::TransposeText(chord.toStdString(), options)), result);
}

void GermanTest::helpTellsWhatTheWindowReads_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("passage");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QString>("transposed");

    // A German musician's B (B-flat), "Es" and a lower-case minor chord, up 2 with sharps and H.
    const QString german = QStringLiteral("B F g Es");
    // B and F go up two semitones to C# and G. The small g is no note and stays. Of "Es" only the
    // E is read, which gives F# with the s left behind.
    const QString misread = QStringLiteral("C# G g F#s");
    QTest::newRow("English, B/H entry")
        << QString() << "Memo3"
        << "Use B/H:"
        << "Lirenza reads both B and H in the text as that note, so write B-flat as Bb (or A#), "
           "E-flat as Eb, and minor chords with m (Gm, not g)."
        << german << misread;
    QTest::newRow("German, B/H entry")
        << "de"
        << "Memo3"
        << "Ton H als:"
        << "Im Text liest Lirenza B und H beide als diesen Ton. Schreiben Sie das deutsche B "
           "deshalb als Bb (oder A#), Es als Eb und Mollakkorde mit m (Gm, nicht g)."
        << german << misread;
    QTest::newRow("German, B/H entry: the command for German sheets")
        << "de"
        << "Memo3"
        << "Ton H als:"
        << "Ganze Akkordblätter in deutscher Schreibweise liest dagegen lirenza-transpose --sheet "
           "--from-notation german."
        << german << misread;
    // Lyrics: every upper-case A to H is a note, every # and b goes.
    const QString lyrics = QStringLiteral("Herz bleib");
    // The H is read as a note and becomes C#, while both b's of "bleib" are dropped, which leaves
    // "lei".
    const QString mangled = QStringLiteral("C#erz lei");
    QTest::newRow("English, closing part")
        << QString() << "Memo4"
        << "Only chords"
        << "Only chords belong in the text box: every upper-case A to H is read as a note, and "
           "every # and b is removed, inside words too (\"Herz\", \"bleib\" become \"C#erz\", "
           "\"lei\")."
        << lyrics << mangled;
    QTest::newRow("German, closing part")
        << "de"
        << "Memo4"
        << "Ins Textfeld"
        << "Ins Textfeld gehören nur Akkorde, kein Liedtext: Jedes große A bis H gilt als Ton, "
           "jedes # und b fällt weg, auch im Wort („Herz“ wird zu „C#erz“, „bleib“ zu „lei“)."
        << lyrics << mangled;
}

// The help page, as shown, warns of what the window does to B, to German chord names and to
// lyrics, in a paragraph of its own; the engine does what the warning says.
void GermanTest::helpTellsWhatTheWindowReads()
{
    QFETCH(QString, language);
    QFETCH(QString, block);
    QFETCH(QString, passage);
    QFETCH(QString, sentence);
    QFETCH(QString, chords);
    QFETCH(QString, transposed);

    // The language is set before the window is made, as its texts are read right afterwards.
    useLanguage(language);
    auto form = mainWindow();
    const QString text =
        form->HelpFrame1->findChild<GuideTextBlock *>(block)->toPlainText() + QLatin1Char('\n');
    // With the line break in front, the passage is found only at the start of a line and not in
    // the middle of a sentence.
    const qsizetype start = text.indexOf(QLatin1Char('\n') + passage);
    QVERIFY2(start >= 0, qPrintable(text));
    // A blank line ends the paragraph, so the warning has to stand in the same one as the passage.
    const qsizetype end = text.indexOf(QLatin1String("\n\n"), start + 1);
    QVERIFY2(text.mid(start, end - start).simplified().contains(sentence), qPrintable(text));
    // The option's entry is named as the drawer's box.
    if (block == QLatin1String("Memo3"))
        QVERIFY(passage.startsWith(form->BGroupBox->title().chopped(1)));

    lirenza::TransposeOptions options;
    options.Up = true;
    options.Semitones = 2;
    options.UseSharps = true;
    options.UseB = false;
    QCOMPARE(QString::fromStdString(lirenza::TransposeText(chords.toStdString(), options)),
             transposed);
}

// The tests need real widgets, fonts and styles, which this main provides through a QApplication.
QTEST_MAIN(GermanTest)
#include "german_headless_test.moc"
