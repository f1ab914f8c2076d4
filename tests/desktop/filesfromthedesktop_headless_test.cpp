// Files from the desktop: the file named on the command line and a file dropped on the window
// open exactly as Open file opens them, and the dialog's next run starts at that file; text
// dropped on the editor is inserted as the editor always did.
#include "bevelpanel.h"
#include "editortext.h"
#include "helpframe.h"
#include "mainformfixture.h"
#include "modalwatcher.h"
#include "writefile.h"

#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Drives the main form, which the fixture opens before each test and closes after it. Test files
// go to a temporary folder and are opened by a direct openFile call or by drag and drop events,
// after which the editor's text is compared. Where a message box or the file dialog appears, a
// ModalWatcher created before the triggering call records or answers it.
void drop(QWidget *target, QMimeData *data, const QPoint &at = {20, 20})
{
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // Stopping here leaves the editor's earlier text in place, so a refused drag shows up as a
    // failed text comparison in the caller.
    if (!enter.isAccepted())
        return;
    QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
}

} // namespace

class FilesFromTheDesktopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensLikeOpenFile_data();
    void opensLikeOpenFile();
    void reportsWhatOpenFileReports();
    void dialogStartsAtTheOpenedFile_data();
    void dialogStartsAtTheOpenedFile();
    void droppedFileOpens_data();
    void droppedFileOpens();
    void droppedTextIsInserted();

private:
    QString text() const { return lirenza::editorText(m_form->TextMemo); }

    MainFormFixture m_fixture;
    // Fetched anew by init for each test, since cleanup closes the form after each one.
    TMainForm *m_form = nullptr;
    // One folder serves all the tests and files stay in it between them. No test may write
    // missing.txt there, because reportsWhatOpenFileReports needs that name to be absent.
    QTemporaryDir m_dir;
};

void FilesFromTheDesktopTest::init()
{
    m_form = m_fixture.open();
    // A failure here makes Qt Test skip the test function, so the tests use m_form without
    // checking it.
    QVERIFY(m_form);
}

void FilesFromTheDesktopTest::cleanup()
{
    m_fixture.close();
}

void FilesFromTheDesktopTest::opensLikeOpenFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("editor");
    // A lone CR, a lone LF and a CR LF pair each become one CR LF; the pair must not be doubled.
    QTest::newRow("line breaks of every kind") << QByteArray("a\rb\nc\r\nd") << "a\r\nb\r\nc\r\nd";
    // The explicit length keeps the NUL and the F in the array. Without it the array itself would
    // end at Am and the row would prove nothing.
    QTest::newRow("ends at the first NUL") << QByteArray("Am\0F", 4) << "Am";
    QTest::newRow("empty") << QByteArray() << QString();
}

void FilesFromTheDesktopTest::opensLikeOpenFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, editor);
    const QString path = writeFile(m_dir, QStringLiteral("song.txt"), bytes);
    // The old text shows that opening replaces the contents, which matters most for the empty
    // file, where an openFile that did nothing would otherwise pass.
    lirenza::setEditorText(m_form->TextMemo, QStringLiteral("old"));
    m_form->OptionsButton->click();
    m_form->openFile(path);
    QCOMPARE(text(), editor);
    // The command's first steps: the drawer closed.
    QCOMPARE(m_form->OptionsPanel->x(), TMainForm::DrawerClosedLeft);
}

void FilesFromTheDesktopTest::reportsWhatOpenFileReports()
{
    // A name relative to the working folder is reported, and remembered, in full.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    lirenza::setEditorText(m_form->TextMemo, QStringLiteral("Am"));
    m_form->HelpButton->click();
    ModalWatcher watcher;
    m_form->openFile(QStringLiteral("missing.txt"));
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave the
    // whole process in the temporary folder.
    QDir::setCurrent(previous);
    // This check comes before the uses of front(), which needs at least one record.
    QCOMPARE(watcher.records.size(), std::size_t(1));
    QCOMPARE(watcher.records.front().title, QStringLiteral("Lirenza"));
    QCOMPARE(watcher.records.front().icon, QMessageBox::Critical);
    QCOMPARE(watcher.records.front().text,
             QStringLiteral("Cannot open file ") + m_dir.filePath(QStringLiteral("missing.txt"))
                 + QLatin1Char('.'));
    // The earlier Am is gone: a file that cannot be opened leaves an empty editor, not the
    // previous text.
    QCOMPARE(text(), QString());
    QVERIFY(m_form->HelpFrame1->isHidden());
}

void FilesFromTheDesktopTest::dialogStartsAtTheOpenedFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filter");
    QTest::newRow("text file") << "song.txt"
                               << "Text (*.txt)";
    QTest::newRow("TAB file") << "song.tab"
                              << "TAB file (*.tab)";
    // The filter follows the extension whatever its case, and an extension without a filter of its
    // own falls to Other.
    QTest::newRow("capital extension") << "SONG.TAB"
                                       << "TAB file (*.tab)";
    QTest::newRow("other file") << "song.chords"
                                << "Other (*.*)";
}

void FilesFromTheDesktopTest::dialogStartsAtTheOpenedFile()
{
    QFETCH(QString, name);
    QFETCH(QString, filter);
    const QString path = writeFile(m_dir, name, "C");
    m_form->openFile(path);
    QStringList preset;
    QString presetFilter;
    // The lambda reads the preselected file and filter while the dialog is still up, then rejects
    // it so that the click below can return. The captured locals outlive the dialog.
    ModalWatcher cancel([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        preset = dialog->selectedFiles();
        presetFilter = dialog->selectedNameFilter();
        dialog->reject();
    });
    m_form->OpenButton->click();
    QCOMPARE(preset, QStringList {path});
    QCOMPARE(presetFilter, filter);
    // Cancelling the dialog must leave the opened text alone.
    QCOMPARE(text(), QStringLiteral("C"));
}

void FilesFromTheDesktopTest::droppedFileOpens_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("on the editor") << "TextMemo";
    QTest::newRow("on the command column") << "LeftPanel";
    QTest::newRow("on a button") << "CopyButton";
}

void FilesFromTheDesktopTest::droppedFileOpens()
{
    QFETCH(QString, target);
    const QString path = writeFile(m_dir, QStringLiteral("dropped.txt"), "Dm\nG7");
    lirenza::setEditorText(m_form->TextMemo, QStringLiteral("old"));
    QWidget *widget = m_form->findChild<QWidget *>(target);
    QVERIFY(widget);
    // The pointer over a scroll area is over its viewport, so the search for a drop target starts
    // there.
    if (auto *editor = qobject_cast<QPlainTextEdit *>(widget))
        widget = editor->viewport();
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    // Drops reach the widget under the pointer that takes drops, or its nearest parent that does.
    while (widget && !widget->acceptDrops())
        widget = widget->parentWidget();
    // The walk ends at null when neither the widget nor any of its parents takes drops.
    QVERIFY(widget);
    drop(widget, data);
    delete data;
    QCOMPARE(text(), QStringLiteral("Dm\r\nG7"));
}

void FilesFromTheDesktopTest::droppedTextIsInserted()
{
    lirenza::setEditorText(m_form->TextMemo, QStringLiteral("Am"));
    auto *data = new QMimeData;
    data->setText(QStringLiteral("F "));
    // The point is close to the left edge, so the nearest text position is before Am and the
    // result reads F Am.
    drop(m_form->TextMemo->viewport(), data, {2, 10});
    delete data;
    QCOMPARE(text(), QStringLiteral("F Am"));
}

QTEST_MAIN(FilesFromTheDesktopTest)
#include "filesfromthedesktop_headless_test.moc"
