// The semitone field: key filter, length limit, stepping and correction on leaving.
#include "stepsfield.h"

#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>

// Drives the semitone field with real key, mouse and focus events inside a shown window, and
// checks its parser directly. Every data row gets a new window, already active and with the field
// focused, before the test body runs, so no row sees text left by another. Texts that the keyboard
// filter or the typing route might alter are put in with setText(). The plain line edit next to
// the field is there to take the focus away, which is the event that corrects an out-of-range
// count.
class StepsFieldTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void parseInteger_data();
    void parseInteger();
    void typing_data();
    void typing();
    void pasteIsLimitedButNotFiltered();
    void stepping_data();
    void stepping();
    void upButtonOnEmptyFieldGivesTwo();
    void leavingCorrects_data();
    void leavingCorrects();

private:
    QWidget *m_window = nullptr;
    StepsField *m_field = nullptr;
    QLineEdit *m_other = nullptr;
};

void StepsFieldTest::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_field = new StepsField(m_window);
    m_other = new QLineEdit(m_window);
    layout->addWidget(m_field);
    layout->addWidget(m_other);
    m_window->show();
    m_window->activateWindow();
    // Focus needs an active window: without this wait the hasFocus() check below could time out,
    // and the tests that move the focus would mean nothing.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_field->setFocus();
    QTRY_VERIFY(m_field->hasFocus());
}

void StepsFieldTest::cleanup()
{
    // Both fields are children of the window and go with it; init() assigns all three pointers
    // anew before the next row.
    delete m_window;
}

void StepsFieldTest::parseInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("digit") << "7" << true << 7;
    QTest::newRow("two digits") << "12" << true << 12;
    QTest::newRow("leading zero") << "05" << true << 5;
    QTest::newRow("plus sign") << "+3" << true << 3;
    QTest::newRow("minus sign") << "-9" << true << -9;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("lone plus") << "+" << false << 0;
    QTest::newRow("lone minus") << "-" << false << 0;
    QTest::newRow("separator") << "." << false << 0;
    QTest::newRow("decimal") << "1.5" << false << 0;
    QTest::newRow("two signs") << "+-1" << false << 0;
    QTest::newRow("space") << " 1" << false << 0;
    QTest::newRow("letter") << "1a" << false << 0;
    // U+FF11 is a digit to Unicode, so a parser built on QChar::isDigit() would take it. Only
    // ASCII digits are accepted.
    QTest::newRow("full-width digit") << QStringLiteral("\uFF11") << false << 0;
    QTest::newRow("largest int") << "2147483647" << true << 2147483647;
    // In C++ the minus is not part of the literal and 2147483648 does not fit an int, so the
    // smallest value is written as a subtraction.
    QTest::newRow("smallest int") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("too large") << "2147483648" << false << 0;
    QTest::newRow("far too large") << "99999999999999999999" << false << 0;
}

void StepsFieldTest::parseInteger()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const auto parsed = StepsField::parseInteger(text);
    // This check must come first: it ends the test on a mismatch, so the optional is not
    // dereferenced while empty.
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

void StepsFieldTest::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("refused");
    QTest::newRow("digits") << "12"
                            << "12" << 0;
    // The length limit is separate from the key filter: "3" is dropped without a keyRefused
    // signal, hence "12" with 0 refusals.
    QTest::newRow("third character is cut") << "123"
                                            << "12" << 0;
    QTest::newRow("signs") << "+-"
                           << "+-" << 0;
    // The filter judges single characters, not the whole text, so "." and "+-" can be typed
    // although parseInteger() rejects both.
    QTest::newRow("decimal separator") << "."
                                       << "." << 0;
    QTest::newRow("letter refused") << "a"
                                    << "" << 1;
    QTest::newRow("letters between digits") << "1x2"
                                            << "12" << 1;
    QTest::newRow("space refused") << " "
                                   << "" << 1;
    // This row relies on the locale set in typing(): the C locale's separator is ".", so "," is
    // refused there.
    QTest::newRow("comma refused in C locale") << ","
                                               << "" << 1;
    QTest::newRow("hash refused") << "#5"
                                  << "5" << 1;
}

void StepsFieldTest::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, refused);
    m_field->setLocale(QLocale::c());
    // Existing characters would use up part of the two-character limit and cut the typed keys.
    m_field->setText(QString());
    // The spy counts only signals sent after it is connected, so it has to exist before the first
    // key.
    QSignalSpy refusals(m_field, &StepsField::keyRefused);
    QTest::keyClicks(m_field, keys);
    QCOMPARE(m_field->text(), expected);
    QCOMPARE(refusals.count(), refused);
}

void StepsFieldTest::pasteIsLimitedButNotFiltered()
{
    // Three characters, letters first: the result "ab" shows that pasted letters pass while the
    // length limit still cuts the "9".
    QGuiApplication::clipboard()->setText(QStringLiteral("ab9"));
    m_field->setText(QString());
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QStringLiteral("ab"));
}

void StepsFieldTest::stepping_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("up") << "5" << int(Qt::Key_Up) << "6";
    QTest::newRow("down") << "5" << int(Qt::Key_Down) << "4";
    QTest::newRow("up at the top") << "12" << int(Qt::Key_Up) << "12";
    QTest::newRow("down at the bottom") << "1" << int(Qt::Key_Down) << "1";
    QTest::newRow("up on empty counts it as 1") << "" << int(Qt::Key_Up) << "2";
    // Empty counts as 1, so one step down would be 0, which is held at the lower bound 1.
    QTest::newRow("down on empty") << "" << int(Qt::Key_Down) << "1";
    QTest::newRow("up on a lone minus") << "-" << int(Qt::Key_Up) << "2";
    // The step is followed by a clamp to 1..12: 20 + 1 = 21 becomes 12, and in the last row -5 + 1
    // = -4 becomes 1.
    QTest::newRow("up from out of range") << "20" << int(Qt::Key_Up) << "12";
    QTest::newRow("down from zero") << "0" << int(Qt::Key_Down) << "1";
    QTest::newRow("up from negative") << "-5" << int(Qt::Key_Up) << "1";
}

void StepsFieldTest::stepping()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, expected);
    m_field->setText(start);
    QTest::keyClick(m_field, Qt::Key(key));
    QCOMPARE(m_field->text(), expected);
}

void StepsFieldTest::upButtonOnEmptyFieldGivesTwo()
{
    m_field->setText(QString());
    // The style works out the button's place from this option. initFrom() fills in only the
    // general widget state, so the spin box parts are set by hand.
    QStyleOptionSpinBox option;
    option.initFrom(m_field);
    option.subControls = QStyle::SC_SpinBoxUp;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect up = m_field->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                      QStyle::SC_SpinBoxUp, m_field);
    QVERIFY(up.isValid());
    QTest::mouseClick(m_field, Qt::LeftButton, {}, up.center());
    QCOMPARE(m_field->text(), QStringLiteral("2"));
}

void StepsFieldTest::leavingCorrects_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterLeaving");
    QTest::newRow("above the range") << "20"
                                     << "12";
    QTest::newRow("far above") << "99"
                               << "12";
    QTest::newRow("zero") << "0"
                          << "1";
    QTest::newRow("negative") << "-3"
                              << "1";
    QTest::newRow("in range") << "7"
                              << "7";
    // A text in range is not rewritten, so the sign survives instead of "+7" turning into "7".
    QTest::newRow("in range with sign") << "+7"
                                        << "+7";
    QTest::newRow("empty stays empty") << ""
                                       << "";
    // A text that is no number has no nearest valid count, so leaving the field does not touch it.
    QTest::newRow("lone minus stays") << "-"
                                      << "-";
    QTest::newRow("lone plus stays") << "+"
                                     << "+";
    QTest::newRow("lone separator stays") << "."
                                          << ".";
}

void StepsFieldTest::leavingCorrects()
{
    QFETCH(QString, typed);
    QFETCH(QString, afterLeaving);
    m_field->setText(typed);
    // Moving the focus is what triggers the correction. The wait below matters because the focus
    // change may need the event loop.
    m_other->setFocus();
    QTRY_VERIFY(m_other->hasFocus());
    QCOMPARE(m_field->text(), afterLeaving);
}

QTEST_MAIN(StepsFieldTest)
#include "stepsfield_headless_test.moc"
