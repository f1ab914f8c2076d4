// Files dropped from a file manager: one local file is handed on to be opened; every other drop
// reaches the widget as before.
#include "filedrop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>

namespace {

// Runs each table row against a shown text editor whose viewport a FileDrop watches, and compares
// two results: the paths handed to the callback and the text left in the editor. mimeData builds
// the row's payload, and dragAndDrop sends it straight to the viewport as an enter event followed
// by a drop event. A row expects a path, inserted text or, for two files, neither.
QMimeData *mimeData(const QList<QUrl> &urls, const QString &text)
{
    auto *data = new QMimeData;
    if (!urls.isEmpty())
        data->setUrls(urls);
    if (!text.isEmpty())
        data->setText(text);
    return data;
}

// Drags the data over the widget and drops it there, as a file manager does.
bool dragAndDrop(QWidget *target, const QMimeData *data)
{
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // As in a real drag, a widget that refuses the enter event gets no drop, so false stands for
    // either refusal.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace

class FileDropTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOneLocalFile_data();
    void opensOneLocalFile();
};

void FileDropTest::opensOneLocalFile_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("editor");
    const QUrl song = QUrl::fromLocalFile(QStringLiteral("/home/user/song.txt"));
    const QUrl other = QUrl::fromLocalFile(QStringLiteral("/home/user/other.txt"));
    QTest::newRow("one file") << QList<QUrl> {song} << QString() << "/home/user/song.txt"
                              << QString();
    // The text here is the file's URL; the empty editor column demands that it is not inserted as
    // well as opened.
    QTest::newRow("one file with its path as text")
        << QList<QUrl> {song} << song.toString() << "/home/user/song.txt" << QString();
    QTest::newRow("two files") << QList<QUrl> {song, other} << QString() << QString() << QString();
    QTest::newRow("a web address with its text")
        << QList<QUrl> {QUrl(QStringLiteral("https://fenwold.example/song.txt"))}
        << "https://fenwold.example/song.txt" << QString() << "https://fenwold.example/song.txt";
    QTest::newRow("chord text") << QList<QUrl> {} << "Am F C G" << QString() << "Am F C G";
}

void FileDropTest::opensOneLocalFile()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QFETCH(QString, opened);
    QFETCH(QString, editor);
    QPlainTextEdit edit;
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QStringList openedPaths;
    FileDrop drops(&edit, [&](const QString &path) { openedPaths << path; });
    // A scroll area gets its drag and drop events at the viewport, so that is the widget to watch
    // and the target below.
    drops.watch(edit.viewport());
    const std::unique_ptr<QMimeData> data(mimeData(urls, text));
    dragAndDrop(edit.viewport(), data.get());
    // An empty column means no call at all, and comparing whole lists also catches a file handed
    // on twice.
    QCOMPARE(openedPaths, opened.isEmpty() ? QStringList() : QStringList {opened});
    QCOMPARE(edit.toPlainText(), editor);
}

QTEST_MAIN(FileDropTest)
#include "filedrop_headless_test.moc"
