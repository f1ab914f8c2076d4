// Transpose with its timed result, and Undo, as the user drives them in the window.
#include "bevelpanel.h"
#include "editortext.h"
#include "helpframe.h"
#include "mainformfixture.h"
#include "modalwatcher.h"
#include "nwcframe.h"
#include "stepsfield.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

// Exercises Transpose as a two-stage command: the click saves the source text, works out the
// result, empties the editor and raises a notice, and the timer's handler later puts the result in
// and allows Undo. Some tests let the real timer run, while others call its handler directly to
// skip the wait. UndoText and ResultText carry the data between the stages, so many checks look at
// them as well as at the editor. Unless a test sets the options, the window's initial ones apply,
// which move chords up one semitone and write sharps.
class TransposeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void resultAfterTheWaitThenUndo();
    void optionsFromTheDrawer_data();
    void optionsFromTheDrawer();
    void emptyEditorWarns();
    void countThatIsNoNumber_data();
    void countThatIsNoNumber();
    void countOutOfRange_data();
    void countOutOfRange();
    void countCorrectedByLeavingTheFieldWithTheMouse();
    void closesTheDrawerAndHidesThePagesFirst();
    void transposeDuringTheWaitWarns();
    void secondCommandDuringTheWaitDoesNotRestartTheTimer();
    void textPutInDuringTheWaitIsReplaced();
    void undoDuringTheWait();
    void guidePageShownDuringTheWaitStays();
    void undoAfterEditsDropsThem();

private:
    bool noticeRaised() const;
    void setText(const QString &text) { lirenza::setEditorText(m_form->TextMemo, text); }
    QString text() const { return lirenza::editorText(m_form->TextMemo); }
    MainFormFixture m_window;
    TMainForm *m_form = nullptr;
};

void TransposeTest::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Lirenza"));
}

void TransposeTest::init()
{
    m_form = m_window.open();
    QVERIFY(m_form);
}

void TransposeTest::cleanup()
{
    m_window.close();
    m_form = nullptr;
}

// The notice counts as raised when it is the topmost child widget. Qt keeps child widgets in
// stacking order, with raise() moving one to the end of the list, so the search runs backwards.
// Objects that are not widgets, such as timers, and separate windows, such as dialogs, say nothing
// about stacking inside the form and are skipped.
bool TransposeTest::noticeRaised() const
{
    const QObjectList &areas = m_form->children();
    for (auto it = areas.crbegin(); it != areas.crend(); ++it) {
        if (auto *widget = qobject_cast<QWidget *>(*it); widget && !widget->isWindow())
            return widget == m_form->TransposingPanel;
    }
    return false;
}

void TransposeTest::resultAfterTheWaitThenUndo()
{
    setText(QStringLiteral("Am  F  C  G"));
    m_form->TransposeButton->click();
    QVERIFY(text().isEmpty());
    QVERIFY(noticeRaised());
    QVERIFY(m_form->Timer1->isActive());
    // Undo is not offered yet, because the result it would take back has not arrived.
    QVERIFY(!m_form->UndoButton->isEnabled());

    // The one full run on the real timer. The limit is only an upper bound; the wait ends as soon
    // as the timer stops.
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->Timer1->isActive(), 3000);
    QCOMPARE(text(), QStringLiteral("A#m  F#  C#  G#"));
    QVERIFY(!noticeRaised());
    // The notice is sent below all its siblings: the first direct child is the bottom of the
    // stack.
    QCOMPARE(m_form->TransposingPanel,
             m_form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).first());
    QVERIFY(m_form->UndoButton->isEnabled());

    m_form->UndoButton->click();
    QCOMPARE(text(), QStringLiteral("Am  F  C  G"));
    QVERIFY(!m_form->UndoButton->isEnabled());
}

void TransposeTest::optionsFromTheDrawer_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("flats");
    QTest::addColumn<bool>("useH");
    QTest::addColumn<QString>("after");
    QTest::newRow("up 3, flats, H")
        << "Am  F  C  G" << false << "3" << true << true << "Cm  Ab  Eb  Bb";
    // Four semitones down from Eb is D, Db, C, B, and the H option writes B as "H".
    QTest::newRow("down 4, H") << "Eb" << true << "4" << false << true << "H";
    QTest::newRow("two lines keep their break") << "Am  F  C  G\r\nDm  G7  C" << false << "2"
                                                << false << false << "Bm  G  D  A\r\nEm  A7  D";
    QTest::newRow("final line break kept") << "C\r\n" << false << "2" << false << false << "D\r\n";
    // Spaces count as content: the command runs and returns them unchanged instead of warning
    // about an empty editor.
    QTest::newRow("spaces only") << "   " << false << "5" << false << false << "   ";
    QTest::newRow("count with plus sign") << "C" << false << "+2" << false << false << "D";
    // The second line holds no chords, so only C and Am move, and the accents and the euro sign
    // come through as they were.
    QTest::newRow("accented lyrics survive")
        << QStringLiteral("C  Am\r\nl\u00e0 o\u00f9 \u20ac") << false << "2" << false << false
        << QStringLiteral("D  Bm\r\nl\u00e0 o\u00f9 \u20ac");
}

void TransposeTest::optionsFromTheDrawer()
{
    QFETCH(QString, before);
    QFETCH(bool, down);
    QFETCH(QString, count);
    QFETCH(bool, flats);
    QFETCH(bool, useH);
    QFETCH(QString, after);
    (down ? m_form->DownRadio : m_form->UpRadio)->setChecked(true);
    (flats ? m_form->FlatRadio : m_form->SharpRadio)->setChecked(true);
    (useH ? m_form->HRadio : m_form->BRadio)->setChecked(true);
    // Each row sets the direction, spelling, B/H choice and count itself, so no result here
    // depends on the initial options.
    m_form->Steps->setText(count);
    setText(before);
    m_form->TransposeButton->click();
    m_form->Timer1Timer();
    QCOMPARE(text(), after);
    // The saved text must match the input exactly, including its line breaks, as Undo puts this
    // string back.
    QCOMPARE(m_form->UndoText, before);
}

void TransposeTest::emptyEditorWarns()
{
    // Has to be in place before the click, because the warning is modal and holds the click until
    // it is closed.
    ModalWatcher watcher;
    m_form->TransposeButton->click();
    QCOMPARE(watcher.records.size(), std::size_t(1));
    const ModalRecord &warning = watcher.records.front();
    QCOMPARE(warning.title, QStringLiteral("Warning"));
    QCOMPARE(warning.text, QStringLiteral("No chords inserted!"));
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.buttons, QStringList {QStringLiteral("OK")});
    const QPoint screenCentre = m_form->screen()->geometry().center();
    // QRect::center() rounds to whole pixels for both rectangles, so a small difference is
    // allowed.
    QVERIFY2((warning.frame.center() - screenCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("warning centred at %1,%2, screen centre %3,%4")
                            .arg(warning.frame.center().x())
                            .arg(warning.frame.center().y())
                            .arg(screenCentre.x())
                            .arg(screenCentre.y())));
    QVERIFY(!noticeRaised());
    QVERIFY(!m_form->Timer1->isActive());
    // The empty editor stops the command before anything starts, so there is nothing to undo.
    QVERIFY(!m_form->UndoButton->isEnabled());
}

void TransposeTest::countThatIsNoNumber_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("emptied field") << ""
                                   << "'' is not a valid integer value.";
    QTest::newRow("lone minus") << "-"
                                << "'-' is not a valid integer value.";
    QTest::newRow("lone plus") << "+"
                               << "'+' is not a valid integer value.";
    QTest::newRow("separator") << "."
                               << "'.' is not a valid integer value.";
    QTest::newRow("pasted letters") << "ab"
                                    << "'ab' is not a valid integer value.";
}

void TransposeTest::countThatIsNoNumber()
{
    QFETCH(QString, count);
    QFETCH(QString, message);
    // Marker values that show how far the command gets before the count fails: UndoText is
    // overwritten with "Am", so the source is saved before the count is read, while ResultText
    // keeps "pending".
    m_form->UndoText = QStringLiteral("older");
    m_form->ResultText = QStringLiteral("pending");
    m_form->Steps->setText(count);
    setText(QStringLiteral("Am"));
    ModalWatcher watcher;
    m_form->TransposeButton->click();
    QCOMPARE(watcher.records.size(), std::size_t(1));
    const ModalRecord &error = watcher.records.front();
    QCOMPARE(error.title, QStringLiteral("Lirenza"));
    QCOMPARE(error.text, message);
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.buttons.size(), 1);
    QVERIFY(!noticeRaised());
    // Unlike a successful run, the failed one must leave the source in the editor.
    QCOMPARE(text(), QStringLiteral("Am"));
    QCOMPARE(m_form->UndoText, QStringLiteral("Am"));
    QCOMPARE(m_form->ResultText, QStringLiteral("pending"));
    QVERIFY(!m_form->Timer1->isActive());
    QVERIFY(!m_form->UndoButton->isEnabled());
}

void TransposeTest::countOutOfRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("result");
    QTest::newRow("zero") << "0"
                          << "1"
                          << "C#";
    // 20 is brought down to 12, a full octave, so C comes back as C.
    QTest::newRow("twenty") << "20"
                            << "12"
                            << "C";
    QTest::newRow("ninety-nine") << "99"
                                 << "12"
                                 << "C";
    QTest::newRow("negative") << "-9"
                              << "1"
                              << "C#";
    // A count in range is used without rewriting the field: "+5" stays, and C moves up five
    // semitones to F.
    QTest::newRow("in range kept as typed") << "+5"
                                            << "+5"
                                            << "F";
}

void TransposeTest::countOutOfRange()
{
    QFETCH(QString, typed);
    QFETCH(QString, used);
    QFETCH(QString, result);
    m_form->Steps->setText(typed);
    setText(QStringLiteral("C"));
    // ResultText is filled during the command itself, so it can be checked without running the
    // timer.
    m_form->TransposeButtonClick();
    QCOMPARE(m_form->Steps->text(), used);
    QCOMPARE(m_form->ResultText, result);
}

void TransposeTest::countCorrectedByLeavingTheFieldWithTheMouse()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    setText(QStringLiteral("Db"));
    m_form->Steps->setFocus();
    // Makes room for the two typed digits, which the length limit would otherwise cut.
    m_form->Steps->setText(QString());
    // The keys go to whichever widget really holds the focus, which may be an inner part of the
    // field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20"));
    // A real mouse click can take the focus from the field, which click() would not do. The field
    // is left with 20 and corrected to 12 before the command reads it.
    QTest::mouseClick(m_form->TransposeButton, Qt::LeftButton);
    QCOMPARE(m_form->Steps->text(), QStringLiteral("12"));
    // Twelve semitones lead back to the same pitch, but Db is written as C# because sharps are
    // selected.
    QCOMPARE(m_form->ResultText, QStringLiteral("C#"));
}

void TransposeTest::closesTheDrawerAndHidesThePagesFirst()
{
    setText(QStringLiteral("C"));
    m_form->OptionsButton->click();
    m_form->HelpFrame1->show();
    m_form->NWCFrame1->show();
    m_form->TransposeButton->click();
    QVERIFY(m_form->HelpFrame1->isHidden());
    QVERIFY(m_form->NWCFrame1->isHidden());
    QCOMPARE(m_form->OptionsPanel->x(), -175);
    QCOMPARE(m_form->OptionsButton->text(), QStringLiteral("&Options >>>"));

    // Also when the editor is empty and the command stops at the warning.
    m_form->Timer1Timer();
    // The handler has just put "C#" into the editor, so it must be emptied again to reach the
    // warning.
    m_form->TextMemo->clear();
    m_form->OptionsButton->click();
    m_form->HelpFrame1->show();
    ModalWatcher watcher;
    m_form->TransposeButton->click();
    QCOMPARE(watcher.records.size(), std::size_t(1));
    QVERIFY(m_form->HelpFrame1->isHidden());
    QCOMPARE(m_form->OptionsPanel->x(), -175);
}

void TransposeTest::transposeDuringTheWaitWarns()
{
    setText(QStringLiteral("Am"));
    m_form->TransposeButton->click();
    const int remaining = m_form->Timer1->remainingTime();
    ModalWatcher watcher;
    // The first command has emptied the editor, so this one finds no chords and stops at the
    // warning.
    m_form->TransposeButton->click();
    QCOMPARE(watcher.records.size(), std::size_t(1));
    QCOMPARE(watcher.records.front().text, QStringLiteral("No chords inserted!"));
    QVERIFY(m_form->Timer1->isActive());
    // A restart would have set the remaining time back to the full interval, above the value taken
    // before the second click.
    QVERIFY(m_form->Timer1->remainingTime() <= remaining);
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->Timer1->isActive(), 3000);
    // The warning did not disturb the pending result, which still arrives.
    QCOMPARE(text(), QStringLiteral("A#m"));
}

void TransposeTest::secondCommandDuringTheWaitDoesNotRestartTheTimer()
{
    setText(QStringLiteral("Am"));
    m_form->TransposeButton->click();
    QTest::qWait(300);
    setText(QStringLiteral("G"));
    m_form->TransposeButton->click();
    // After 300 ms of waiting, a timer still on its first run is below this bound. The check tells
    // a restart apart only while the full interval is longer than 1300 ms.
    QVERIFY(m_form->Timer1->remainingTime() < 1300);
    // There is one slot for the source and one for the result: the second command overwrites both,
    // so "Am" and its result are gone and only G is finished.
    QCOMPARE(m_form->UndoText, QStringLiteral("G"));
    QCOMPARE(m_form->ResultText, QStringLiteral("G#"));
    QVERIFY(text().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!m_form->Timer1->isActive(), 3000);
    QCOMPARE(text(), QStringLiteral("G#"));
}

void TransposeTest::textPutInDuringTheWaitIsReplaced()
{
    setText(QStringLiteral("Am"));
    m_form->TransposeButton->click();
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    m_form->PasteButton->click();
    QCOMPARE(text(), QStringLiteral("pasted"));
    m_form->Timer1Timer();
    // The handler replaces the whole editor text, so whatever was pasted during the wait is lost.
    QCOMPARE(text(), QStringLiteral("A#m"));
}

void TransposeTest::undoDuringTheWait()
{
    setText(QStringLiteral("C"));
    m_form->TransposeButton->click();
    // Completing one run first enables Undo, and it stays enabled during the second wait. Without
    // this the button could not be clicked below.
    m_form->Timer1Timer();
    setText(QStringLiteral("E"));
    m_form->TransposeButton->click();
    QVERIFY(m_form->UndoButton->isEnabled());
    m_form->UndoButton->click();
    // Undo returns to "E", the source of the command still waiting, not to the older "C".
    QCOMPARE(text(), QStringLiteral("E"));
    QVERIFY(!m_form->UndoButton->isEnabled());
    // Undo does not cancel the pending result: the timer runs on, "F" then replaces the restored
    // "E", and Undo becomes available again.
    QVERIFY(m_form->Timer1->isActive());
    QVERIFY(noticeRaised());
    m_form->Timer1Timer();
    QCOMPARE(text(), QStringLiteral("F"));
    QVERIFY(m_form->UndoButton->isEnabled());
}

void TransposeTest::guidePageShownDuringTheWaitStays()
{
    setText(QStringLiteral("C"));
    m_form->TransposeButton->click();
    m_form->HelpButton->click();
    QVERIFY(!m_form->HelpFrame1->isHidden());
    // The page opens underneath: the notice stays on top until the result arrives, and the page is
    // then left showing.
    QVERIFY(noticeRaised());
    m_form->Timer1Timer();
    QVERIFY(!m_form->HelpFrame1->isHidden());
    QVERIFY(!noticeRaised());
    QCOMPARE(text(), QStringLiteral("C#"));
}

void TransposeTest::undoAfterEditsDropsThem()
{
    setText(QStringLiteral("C"));
    m_form->TransposeButton->click();
    m_form->Timer1Timer();
    // Edits made after the result are not saved anywhere. Undo restores the text from before
    // Transpose, so they are dropped.
    setText(QStringLiteral("C# edited"));
    m_form->UndoButton->click();
    QCOMPARE(text(), QStringLiteral("C"));
}

QTEST_MAIN(TransposeTest)
#include "transpose_headless_test.moc"
