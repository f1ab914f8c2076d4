// Open file, Paste and Copy as the window runs them.
#include "bevelpanel.h"
#include "editortext.h"
#include "helpframe.h"
#include "mainformfixture.h"
#include "modalwatcher.h"
#include "nwcframe.h"
#include "writefile.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Types the full path into the file name box, as a user may, and confirms.
void confirm(QFileDialog *dialog, const QString &path)
{
    // This is the object name inside Qt's own widget dialog. The lookup depends on that dialog
    // being used, as the result is dereferenced without a check.
    auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    fileName->setText(path);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog *>(dialog)->accept();
}

// What one run of the dialog showed before the answer changed anything.
struct DialogRun
{
    QStringList presetFiles;
    QString presetFilter;
};

// Answers the open dialog: confirms the given path (with a filter entry), or cancels when the
// path is empty. Records what the dialog was preset with.
class OpenDialogAnswer
{
public:
    OpenDialogAnswer(QString path, QString filter = {})
        : m_path(std::move(path))
        , m_filter(std::move(filter))
    { }

    void operator()(QWidget *modal)
    {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // A failed load brings up a message box after the file dialog, and the same answer object
        // receives it. Clicking its first button lets the command return.
        if (!dialog) {
            qobject_cast<QMessageBox *>(modal)->buttons().first()->click();
            return;
        }
        // Recorded before the filter is selected, or the list would show this object's own choice
        // instead of the preset.
        runs->push_back({dialog->selectedFiles(), dialog->selectedNameFilter()});
        // The filter is also selected when the run is then cancelled;
        // openRemembersTheLastConfirmedRun() needs this to show that a cancelled choice is
        // dropped.
        if (!m_filter.isEmpty())
            dialog->selectNameFilter(m_filter);
        if (m_path.isEmpty()) {
            dialog->reject();
            return;
        }
        confirm(dialog, m_path);
    }

    // Shared, so that copies of this object, such as one handed over by value, all add to the same
    // list.
    std::shared_ptr<std::vector<DialogRun>> runs = std::make_shared<std::vector<DialogRun>>();

private:
    QString m_path;
    QString m_filter;
};

} // namespace

// Runs Paste, Copy and Open by clicking their buttons in the real window, then compares the
// editor, the clipboard and the dialogs that appeared. Modal dialogs block the click that opens
// them, so a ModalWatcher is set up before such a click to answer from inside the dialog's event
// loop.
class TextIoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pasteReplacesTheWholeText_data();
    void pasteReplacesTheWholeText();
    void pasteWithoutTextEmptiesTheEditor_data();
    void pasteWithoutTextEmptiesTheEditor();
    void copyPutsTheWholeTextWithCrLf_data();
    void copyPutsTheWholeTextWithCrLf();
    void copyMakesCrLfOfSeparators_data();
    void copyMakesCrLfOfSeparators();
    void copyOfAnEmptyEditorLeavesTheClipboard();
    void commandsCloseTheDrawerAndHideThePages();
    void commandsLeaveUndoAlone();

    void openDialogSettings();
    void openLoadsTheChosenFile();
    void openCancelledKeepsTheText();
    void openMissingFileReportsIt();
    void openRemembersTheLastConfirmedRun();
    void openWhileTheNoticeIsUp();

private:
    // Line breaks come back as CR LF whatever the editor holds inside, so expected texts are
    // written with "\r\n".
    QString text() const { return lirenza::editorText(m_form->TextMemo); }
    MainFormFixture m_window;
    TMainForm *m_form = nullptr;
    // One directory serves all tests of this object, so each test uses file names of its own, and
    // the names meant to be missing must not be written by another test.
    QTemporaryDir m_dir;
};

void TextIoTest::initTestCase()
{
    // openMissingFileReportsIt() compares the title of the error box with this name.
    QApplication::setApplicationName(u"Lirenza"_s);
}

void TextIoTest::init()
{
    m_form = m_window.open();
    QVERIFY(m_form);
}

void TextIoTest::cleanup()
{
    m_window.close();
    m_form = nullptr;
}

void TextIoTest::pasteReplacesTheWholeText_data()
{
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("caret in the middle") << 3 << 3 << u"Dm  G7"_s;
    QTest::newRow("part selected") << 2 << 6 << u"Dm  G7"_s;
    // The starting text "Am  F  C  G" has 11 characters, so 11 is the position after the last one.
    QTest::newRow("caret at the end") << 11 << 11 << u"Dm\r\nG7\r\n"_s;
    // U+00A0 is the delicate one: QPlainTextEdit::toPlainText() turns it into an ordinary space,
    // so reading the text back that way would fail this row.
    QTest::newRow("non-ASCII text") << 0 << 0 << u"C  l\u00e0 \u00a0 \u20ac"_s;
}

void TextIoTest::pasteReplacesTheWholeText()
{
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(QString, clipboard);
    lirenza::setEditorText(m_form->TextMemo, u"Am  F  C  G"_s);
    QTextCursor cursor = m_form->TextMemo->textCursor();
    cursor.setPosition(selectionStart);
    cursor.setPosition(selectionEnd, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection takes effect only once the cursor is set
    // again.
    m_form->TextMemo->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(clipboard);
    m_form->PasteButton->click();
    QCOMPARE(text(), clipboard);
}

void TextIoTest::pasteWithoutTextEmptiesTheEditor_data()
{
    QTest::addColumn<bool>("picture");
    QTest::newRow("empty clipboard") << false;
    QTest::newRow("a picture only") << true;
}

void TextIoTest::pasteWithoutTextEmptiesTheEditor()
{
    QFETCH(bool, picture);
    if (picture) {
        auto *data = new QMimeData;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        data->setImageData(image);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
    } else {
        QGuiApplication::clipboard()->clear();
    }
    // Some text has to be there first, or an empty editor afterwards would prove nothing.
    lirenza::setEditorText(m_form->TextMemo, u"Am"_s);
    ModalWatcher watcher;
    m_form->PasteButton->click();
    QCOMPARE(text(), QString());
    // Gives a message box raised through the event loop time to appear before the list of records
    // is checked.
    QTest::qWait(20);
    QVERIFY(watcher.records.empty());
}

void TextIoTest::copyPutsTheWholeTextWithCrLf_data()
{
    QTest::addColumn<QString>("editor");
    QTest::newRow("final line break") << u"Am  F\r\nC  G\r\n"_s;
    QTest::newRow("no final line break") << u"Am  F\r\nC  G"_s;
    QTest::newRow("empty lines and accents") << u"\r\nl\u00e0\r\n\r\n\u00a0"_s;
}

void TextIoTest::copyPutsTheWholeTextWithCrLf()
{
    QFETCH(QString, editor);
    lirenza::setEditorText(m_form->TextMemo, editor);
    // Starts without a selection, so the one found after the click was made by the command.
    m_form->TextMemo->moveCursor(QTextCursor::Start);
    // click() does not move the focus by itself, so a different focus widget afterwards would be
    // the command's doing.
    QWidget *focus = QApplication::focusWidget();
    m_form->CopyButton->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), editor);
    const QTextCursor selection = m_form->TextMemo->textCursor();
    QCOMPARE(selection.selectionStart(), 0);
    // characterCount() includes the document's closing paragraph mark, which a selection cannot
    // pass. "Am  F\r\nC  G" is 5 + 1 + 4 = 10 positions with a count of 11, so the selection ends
    // at 10.
    QCOMPARE(selection.selectionEnd(), m_form->TextMemo->document()->characterCount() - 1);
    QCOMPARE(text(), editor);
    QCOMPARE(QApplication::focusWidget(), focus);
}

// The editor's own separators, as typing or an input method may put them in.
void TextIoTest::copyMakesCrLfOfSeparators_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("copied");
    QTest::newRow("line separator") << u"Am\u2028G"_s << u"Am\r\nG"_s;
    QTest::newRow("paragraph separator") << u"Am\u2029G"_s << u"Am\r\nG"_s;
    // Each separator becomes a line break of its own; two in a row are not merged, and those at
    // the end are not trimmed.
    QTest::newRow("both at the end") << u"C\u2028\u2029"_s << u"C\r\n\r\n"_s;
}

void TextIoTest::copyMakesCrLfOfSeparators()
{
    QFETCH(QString, typed);
    QFETCH(QString, copied);
    // Inserted through the cursor rather than setEditorText(), so the separators reach the
    // document as typed input would.
    m_form->TextMemo->textCursor().insertText(typed);
    m_form->CopyButton->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void TextIoTest::copyOfAnEmptyEditorLeavesTheClipboard()
{
    // A marker: had the command copied the empty text, the marker would be gone.
    QGuiApplication::clipboard()->setText(u"kept"_s);
    ModalWatcher watcher;
    m_form->CopyButton->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"kept"_s);
    QCOMPARE(text(), QString());
    QTest::qWait(20);
    QVERIFY(watcher.records.empty());
}

void TextIoTest::commandsCloseTheDrawerAndHideThePages()
{
    const std::function<void()> commands[] = {
        [this] { m_form->PasteButton->click(); },
        [this] { m_form->CopyButton->click(); },
        [this] {
            // The watcher must exist before the click, which does not return until the dialog is
            // closed. An empty path makes it cancel, so Open has to tidy up even when no file is
            // chosen.
            ModalWatcher cancel(OpenDialogAnswer(QString {}));
            m_form->OpenButton->click();
        },
    };
    for (const auto &command : commands) {
        // The button toggles the drawer. Each pass ends with it closed, so this click opens it
        // again for the next command.
        m_form->OptionsButton->click();
        m_form->NWCFrame1->show();
        m_form->HelpFrame1->show();
        command();
        QCOMPARE(m_form->OptionsPanel->x(), -175);
        QCOMPARE(m_form->OptionsButton->text(), u"&Options >>>"_s);
        QVERIFY(m_form->NWCFrame1->isHidden());
        QVERIFY(m_form->HelpFrame1->isHidden());
    }
}

void TextIoTest::commandsLeaveUndoAlone()
{
    lirenza::setEditorText(m_form->TextMemo, u"C"_s);
    m_form->TransposeButton->click();
    // Calling the timer's handler directly puts the result in at once, without the real wait.
    m_form->Timer1Timer();
    QGuiApplication::clipboard()->setText(u"pasted"_s);
    m_form->PasteButton->click();
    {
        ModalWatcher open(OpenDialogAnswer(writeFile(m_dir, u"undo.txt"_s, "opened"_ba)));
        m_form->OpenButton->click();
    }
    QCOMPARE(text(), u"opened"_s);
    QVERIFY(m_form->UndoButton->isEnabled());
    // Paste and Open have both replaced the editor text, yet the saved text is still the one from
    // before Transpose, and Undo goes straight back to it.
    QCOMPARE(m_form->UndoText, u"C"_s);
    m_form->UndoButton->click();
    QCOMPARE(text(), u"C"_s);
}

void TextIoTest::openDialogSettings()
{
    QFileDialog *dialog = m_form->OpenDialog;
    QCOMPARE(dialog->parent(), m_form);
    QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog->defaultSuffix(), QString());
    QVERIFY(dialog->isSizeGripEnabled());
    QCOMPARE(dialog->nameFilters().size(), 3);

    // The entries show the names of the filter, and the last lists every file.
    auto *filterBox = dialog->findChild<QComboBox *>(u"fileTypeCombo"_s);
    // The combo box is found by the name it has inside Qt's dialog; this stops the test before a
    // null pointer is used.
    QVERIFY(filterBox);
    QCOMPARE(filterBox->count(), 3);
    QCOMPARE(filterBox->itemText(0), u"Text (*.txt)"_s);
    QCOMPARE(filterBox->itemText(1), u"TAB file (*.tab)"_s);
    QCOMPARE(filterBox->itemText(2), u"Other (*.*)"_s);

    auto runs = std::make_shared<std::vector<DialogRun>>();
    ModalWatcher cancel([runs](QWidget *modal) {
        auto *open = qobject_cast<QFileDialog *>(modal);
        runs->push_back({open->selectedFiles(), open->selectedNameFilter()});
        open->reject();
    });
    m_form->OpenButton->click();
    QCOMPARE(runs->size(), std::size_t(1));
    QCOMPARE(runs->front().presetFilter, u"Text (*.txt)"_s);
}

void TextIoTest::openLoadsTheChosenFile()
{
    // Mixes CR, LF and CR LF. Each of the four breaks must become one CR LF, which gives five
    // blocks, the last of them empty.
    const QString path = writeFile(m_dir, u"song.tab"_s, "a\rb\nc\r\nd\n"_ba);
    lirenza::setEditorText(m_form->TextMemo, u"old"_s);
    ModalWatcher open(OpenDialogAnswer(path, m_form->OpenDialog->nameFilters().at(1)));
    m_form->OpenButton->click();
    QCOMPARE(text(), u"a\r\nb\r\nc\r\nd\r\n"_s);
    QCOMPARE(m_form->TextMemo->document()->blockCount(), 5);
}

void TextIoTest::openCancelledKeepsTheText()
{
    lirenza::setEditorText(m_form->TextMemo, u"Am"_s);
    ModalWatcher cancel(OpenDialogAnswer(QString {}));
    m_form->OpenButton->click();
    QCOMPARE(text(), u"Am"_s);
}

void TextIoTest::openMissingFileReportsIt()
{
    const QString path = m_dir.filePath(u"nowhere"_s);
    // The text is there to show that a failed load empties the editor, unlike a cancelled dialog,
    // which keeps it.
    lirenza::setEditorText(m_form->TextMemo, u"Am"_s);
    OpenDialogAnswer answer(path);
    ModalWatcher watcher(std::ref(answer));
    m_form->OpenButton->click();
    // The file dialog is the first record and the error box the second, so back() is the error.
    QTRY_COMPARE(watcher.records.size(), std::size_t(2));
    const ModalRecord &error = watcher.records.back();
    QCOMPARE(error.title, u"Lirenza"_s);
    QCOMPARE(error.icon, QMessageBox::Critical);
    QCOMPARE(error.text, u"Cannot open file "_s + path + u"."_s);
    QCOMPARE(text(), QString());
}

void TextIoTest::openRemembersTheLastConfirmedRun()
{
    const QString first = writeFile(m_dir, u"first.txt"_s, "C"_ba);
    const QStringList filters = m_form->OpenDialog->nameFilters();

    // In this function the name hides the helper confirm(). The three runs build on each other:
    // this one confirms with the third filter, the next cancels after choosing the second, and the
    // last only looks at the preset.
    OpenDialogAnswer confirm(first, filters.at(2));
    {
        ModalWatcher watcher(std::ref(confirm));
        m_form->OpenButton->click();
    }
    OpenDialogAnswer cancelWithOtherFilter(QString {}, filters.at(1));
    {
        ModalWatcher watcher(std::ref(cancelWithOtherFilter));
        m_form->OpenButton->click();
    }
    OpenDialogAnswer look(QString {});
    {
        ModalWatcher watcher(std::ref(look));
        m_form->OpenButton->click();
    }
    QCOMPARE(cancelWithOtherFilter.runs->front().presetFiles, QStringList {first});
    QCOMPARE(cancelWithOtherFilter.runs->front().presetFilter, u"Other (*.*)"_s);
    // Still the first run's file and filter: the filter picked in the cancelled run was not kept.
    QCOMPARE(look.runs->front().presetFiles, QStringList {first});
    QCOMPARE(look.runs->front().presetFilter, u"Other (*.*)"_s);

    // A failed load is remembered too.
    const QString missing = m_dir.filePath(u"gone.txt"_s);
    OpenDialogAnswer failing(missing);
    {
        ModalWatcher watcher(std::ref(failing));
        m_form->OpenButton->click();
        // Waits for both the dialog and the error box, so the failed load is over before the next
        // run starts.
        QTRY_COMPARE(watcher.records.size(), std::size_t(2));
    }
    OpenDialogAnswer after(QString {});
    {
        ModalWatcher watcher(std::ref(after));
        m_form->OpenButton->click();
    }
    QCOMPARE(after.runs->front().presetFiles, QStringList {missing});
}

void TextIoTest::openWhileTheNoticeIsUp()
{
    const QString path = writeFile(m_dir, u"during.txt"_s, "from the file"_ba);
    lirenza::setEditorText(m_form->TextMemo, u"C"_s);
    m_form->TransposeButton->click();
    // Changing the interval of a running QTimer restarts it with the new value. The result is thus
    // due after about 50 ms, before the text is read at 250 ms and before the dialog is confirmed,
    // 300 ms after the watcher sees it.
    m_form->Timer1->setInterval(50);
    ModalWatcher watcher([path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // The result lands while the dialog is open.
        QTimer::singleShot(300, dialog, [dialog, path] { confirm(dialog, path); });
    });
    QString seenBeforeClosing;
    // Has to be scheduled before the click, which blocks until the dialog closes; the dialog's own
    // event loop delivers this shot.
    QTimer::singleShot(250, m_form, [this, &seenBeforeClosing] { seenBeforeClosing = text(); });
    m_form->OpenButton->click();
    QCOMPARE(seenBeforeClosing, u"C#"_s);
    // The loaded file comes last and replaces the "C#" that arrived behind the dialog.
    QCOMPARE(text(), u"from the file"_s);
}

QTEST_MAIN(TextIoTest)
#include "textcommands_headless_test.moc"
