// Heavy and hostile input through the window's commands: Paste held to the editor's capacity as
// Open is, the clipboard's text cut at NUL, and the busy cursor while a command works.
#include "editorcapacity.h"
#include "editortext.h"
#include "mainformfixture.h"
#include "modalwatcher.h"
#include "writefile.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Lines of "C" with CR LF between them, the last one lineLength long.
QString lines(qsizetype count, qsizetype length, qsizetype lastLength)
{
    const QString line(length, u'C');
    // The last line gets no break: lines(3, 2, 4) gives "CC", "CC" and "CCCC" with two breaks, 12
    // characters in all.
    return (line + u"\r\n"_s).repeated(count - 1) + QString(lastLength, u'C');
}

// The text of the most bytes the editor takes: lines as long as it takes, CR LF between them.
QString mostBytes()
{
    const qsizetype length = lirenza::Capacity.lineLength;
    const qsizetype count = lirenza::Capacity.bytes / length;
    // Each line but the last is two short to make room for its CR LF, so every line costs exactly
    // length bytes and the total is count * length. That equals the byte capacity when length
    // divides it.
    return lines(count, length - 2, length);
}

// The cursor shapes over the program each time the editor's text or the clipboard changed.
class CursorLog : public QObject
{
public:
    explicit CursorLog(TMainForm *form)
    {
        // The log is the context of both connections, so they end with it, while the document and
        // the clipboard live on.
        connect(form->TextMemo->document(), &QTextDocument::contentsChanged, this,
                [this] { note(); });
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { note(); });
    }

    // An empty entry means that no override cursor was set at that change.
    std::vector<std::optional<Qt::CursorShape>> shapes;

private:
    void note()
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        // The shape is copied because the cursor behind the pointer goes away once it is restored.
        shapes.push_back(cursor ? std::optional(cursor->shape()) : std::nullopt);
    }
};

} // namespace

// paste() and open() click the window's own buttons, answer whatever modal widget comes up and
// return the message box's text, so an empty string means that the command raised no message.
// init() puts "old text" in the editor before each data row, which lets a test tell a replaced or
// emptied editor from an untouched one.
class HeavyInputTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pasteCutsAtTheFirstNul_data();
    void pasteCutsAtTheFirstNul();
    void pasteTakesATextAtTheCapacity_data();
    void pasteTakesATextAtTheCapacity();
    void pasteRefusesATextBeyondTheCapacity_data();
    void pasteRefusesATextBeyondTheCapacity();
    void pasteAndOpenAgree_data();
    void pasteAndOpenAgree();

    void longestLineTransposedIsLaidOutWhole_data();
    void longestLineTransposedIsLaidOutWhole();

    void commandsShowTheBusyCursorWhileTheyWork_data();
    void commandsShowTheBusyCursorWhileTheyWork();

private:
    QString text() const { return lirenza::editorText(m_form->TextMemo); }
    // Pastes the text and returns the message shown, if any.
    QString paste(const QString &clipboard);
    QString open(const QByteArray &bytes);
    MainFormFixture m_fixture;
    TMainForm *m_form = nullptr;
    // Written only when paste() meets a message box; null then means that no override cursor was
    // set at that moment.
    const QCursor *m_cursorAtMessage = nullptr;
    QTemporaryDir m_dir;
};

void HeavyInputTest::init()
{
    m_form = m_fixture.open();
    QVERIFY(m_form);
    lirenza::setEditorText(m_form->TextMemo, u"old text"_s);
}

void HeavyInputTest::cleanup()
{
    m_fixture.close();
}

QString HeavyInputTest::paste(const QString &clipboard)
{
    QGuiApplication::clipboard()->setText(clipboard);
    QString shown;
    // Must be in place before the click, so that a box opened by the click gets answered. It is
    // declared after `shown`, which its callback writes to, and so is destroyed first.
    ModalWatcher watcher([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        shown = box->text();
        m_cursorAtMessage = QGuiApplication::overrideCursor();
        box->buttons().first()->click();
    });
    m_form->PasteButton->click();
    QTest::qWait(20);
    return shown;
}

QString HeavyInputTest::open(const QByteArray &bytes)
{
    const QString path = writeFile(m_dir, u"song.txt"_s, bytes);
    QString shown;
    ModalWatcher watcher([&](QWidget *modal) {
        // Open can bring up two modal widgets in turn, the file dialog and then a message box. The
        // early return keeps the dialog from being handled as a box.
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(path);
            // accept() is protected in QFileDialog but public in QDialog. Being virtual, it still
            // runs the file dialog's version.
            static_cast<QDialog *>(dialog)->accept();
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(modal);
        shown = box->text();
        box->buttons().first()->click();
    });
    m_form->OpenButton->click();
    QTest::qWait(20);
    return shown;
}

void HeavyInputTest::pasteCutsAtTheFirstNul_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("kept");
    // The _s literal takes its length from the compiler, so the text after the NUL really reaches
    // the clipboard.
    QTest::newRow("NUL in the middle") << u"Am\0G"_s << u"Am"_s;
    // Nothing is left before the NUL: the editor ends up empty, without a message.
    QTest::newRow("NUL first") << u"\0G"_s << QString();
    QTest::newRow("two NULs, line breaks before") << u"C\r\nD\0E\0F"_s << u"C\r\nD"_s;
}

void HeavyInputTest::pasteCutsAtTheFirstNul()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, kept);
    QCOMPARE(paste(clipboard), QString());
    QCOMPARE(text(), kept);
}

void HeavyInputTest::pasteTakesATextAtTheCapacity_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("the most bytes") << mostBytes();
    // A final break does not open a line that counts. For a capacity of 3 lines, three breaks fit
    // just as "C", "C", "C" with two breaks between them does.
    QTest::newRow("the most lines, a final break")
        << QString(u"\r\n"_s).repeated(lirenza::Capacity.lines);
    QTest::newRow("the most lines")
        << QString(u"C\r\n"_s).repeated(lirenza::Capacity.lines - 1) + u"C"_s;
    QTest::newRow("the longest line") << QString(lirenza::Capacity.lineLength, u'C');
}

void HeavyInputTest::pasteTakesATextAtTheCapacity()
{
    QFETCH(QString, clipboard);
    QCOMPARE(paste(clipboard), QString());
    // The document holds a break as one character and adds one at its end, while the clipboard has
    // two for each break. For "C\r\nC" that is 4 - 1 characters plus 2 - 1 breaks, which makes 4.
    QCOMPARE(m_form->TextMemo->document()->characterCount() - 1
                 + (m_form->TextMemo->document()->blockCount() - 1),
             clipboard.size());
    QVERIFY(text() == clipboard);
}

void HeavyInputTest::pasteRefusesATextBeyondTheCapacity_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("a byte more") << mostBytes() + u"C"_s;
    // The accent takes two bytes in UTF-8, so the text has as many characters as before but one
    // byte more.
    QTest::newRow("an accent more") << mostBytes().replace(0, 1, u"\u00e0"_s);
    QTest::newRow("a line more") << QString(u"\r\n"_s).repeated(lirenza::Capacity.lines + 1);
    QTest::newRow("a character longer") << QString(lirenza::Capacity.lineLength + 1, u'C');
    // Refused although nothing would remain after the cut at NUL: the size is judged on the whole
    // text.
    QTest::newRow("a byte more, a NUL first") << u"\0"_s + mostBytes();
}

void HeavyInputTest::pasteRefusesATextBeyondTheCapacity()
{
    QFETCH(QString, clipboard);
    QCOMPARE(paste(clipboard), u"Text exceeds memo capacity."_s);
    // A refused Paste leaves the editor empty; "old text" does not come back.
    QCOMPARE(text(), QString());
    QCOMPARE(m_cursorAtMessage, nullptr);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void HeavyInputTest::pasteAndOpenAgree_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("taken, LF breaks") << "Am\nG\n"_ba;
    // The explicit length keeps the NUL and the "D" after it, where a plain C string would end at
    // "G".
    QTest::newRow("cut at NUL") << QByteArray("Am\r\nG\0D", 7);
    QTest::newRow("a line too long")
        << QByteArray(lirenza::Capacity.lineLength + 1, 'C').prepend("D\r\n");
    QTest::newRow("the most lines") << QByteArray("\r\n").repeated(lirenza::Capacity.lines);
    QTest::newRow("a line more") << QByteArray("\r\n").repeated(lirenza::Capacity.lines + 1);
}

void HeavyInputTest::pasteAndOpenAgree()
{
    QFETCH(QByteArray, bytes);
    const QString opened = open(bytes);
    const QString openedText = text();
    // Gives Paste the same starting text that Open had, so that the two outcomes can be compared.
    lirenza::setEditorText(m_form->TextMemo, u"old text"_s);
    // Message and text need only match Open's here; which of the rows are refused is not spelled
    // out.
    QCOMPARE(paste(QString::fromUtf8(bytes)), opened);
    QCOMPARE(text(), openedText);
}

void HeavyInputTest::longestLineTransposedIsLaidOutWhole_data()
{
    QTest::addColumn<QString>("piece");
    QTest::newRow("roots") << u"C"_s;
    QTest::newRow("tabs") << u"\t"_s;
}

void HeavyInputTest::longestLineTransposedIsLaidOutWhole()
{
    // Positions on a line are kept in 26.6 fixed point: beyond 2^25 pixels they wrap and glyphs
    // are drawn over each other.
    QFETCH(QString, piece);
    lirenza::setEditorText(m_form->TextMemo, piece.repeated(lirenza::Capacity.lineLength));
    m_form->TransposeButton->click();
    // Called directly to bring in the transposed result without waiting for the timer.
    m_form->Timer1Timer();
    const QTextBlock line = m_form->TextMemo->document()->firstBlock();
    // A block's length includes its separator, hence the - 1. Every root "C" becomes two
    // characters, while a tab stays one.
    QCOMPARE(line.length() - 1, lirenza::Capacity.lineLength * (piece == u"C"_s ? 2 : 1));
    const QTextLine drawn = line.layout()->lineAt(0);
    const qreal start = drawn.cursorToX(0);
    // The width of one piece, measured at the start of the line: two characters for a transposed
    // root, one for a tab.
    const qreal step = drawn.cursorToX(piece == u"C"_s ? 2 : 1) - start;
    QVERIFY(step > 0);
    const int pieces = lirenza::Capacity.lineLength;
    // All pieces are alike, so the end must lie at their number times one step: 3 pieces of 14
    // pixels would end at 42. A position that wrapped on the way would break this.
    QCOMPARE(drawn.cursorToX(line.length() - 1) - start, step * pieces);
    QCOMPARE(drawn.naturalTextWidth(), step * pieces);
}

void HeavyInputTest::commandsShowTheBusyCursorWhileTheyWork_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Open") << u"OpenButton"_s;
    QTest::newRow("Paste") << u"PasteButton"_s;
    QTest::newRow("Transpose and its result") << u"TransposeButton"_s;
    QTest::newRow("Undo") << u"UndoButton"_s;
    QTest::newRow("Copy") << u"CopyButton"_s;
}

void HeavyInputTest::commandsShowTheBusyCursorWhileTheyWork()
{
    QFETCH(QString, command);
    QGuiApplication::clipboard()->setText(u"Am  F\r\nC  G"_s);
    // Gives Undo something to take back. This and the clipboard's text come before the log is
    // made, so that their changes are not recorded as the command's.
    m_form->TransposeButton->click();
    m_form->Timer1Timer();
    QVERIFY(m_form->UndoButton->isEnabled());
    CursorLog log(m_form);
    // Open needs its file dialog answered, which open() does; the other buttons are found by
    // object name and clicked.
    if (command == u"OpenButton"_s)
        QCOMPARE(open("Dm  G"_ba), QString());
    else
        m_form->findChild<QPushButton *>(command)->click();
    // The click only starts the transposition, so its result must arrive before the log is read.
    if (command == u"TransposeButton"_s)
        m_form->Timer1Timer();
    // Without an entry the loop below would pass having checked nothing.
    QVERIFY(!log.shapes.empty());
    for (const auto &shape : log.shapes)
        QCOMPARE(shape, std::optional(Qt::WaitCursor));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(HeavyInputTest)
#include "heavyinput_headless_test.moc"
