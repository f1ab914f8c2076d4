// The editor's own ways of taking text (Ctrl+V, Shift+Insert, the context menu's Paste, a text
// drop) held to the capacity as Paste is: a text within it goes in where the cursor or the drop
// puts it; one that would take the editor beyond it is refused with the standard error box and
// the editor keeps its text, selection and undo steps. A drag is refused while it moves, so that
// its source is told that nothing was dropped. The middle click needs X11's primary selection
// (tests/x11/editorpaste.sh), a drag from another program a real one (tests/x11/drop.sh).
#include "editorcapacity.h"
#include "editortext.h"
#include "mainformfixture.h"
#include "modalwatcher.h"

#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QWindow>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

enum class Path { CtrlV, ShiftInsert, ContextMenuPaste, Drop };

// What the editor holds that a refused text must leave as it was.
struct EditorState
{
    QString text;
    int anchor = 0;
    int position = 0;
    int undoSteps = 0;

    bool operator==(const EditorState &) const = default;
};

// Mime data that counts how often its contents are read.
class CountingMimeData : public QMimeData
{
public:
    mutable int reads = 0;

protected:
    QVariant retrieveData(const QString &format, QMetaType type) const override
    {
        ++reads;
        return QMimeData::retrieveData(format, type);
    }
};

} // namespace

Q_DECLARE_METATYPE(Path)

namespace QTest {
template<>
char *toString(const EditorState &state)
{
    return toString(u"%1 chars, selection %2..%3, %4 undo steps"_s.arg(state.text.size())
                        .arg(state.anchor)
                        .arg(state.position)
                        .arg(state.undoSteps));
}
} // namespace QTest

class EditorInputTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void takesTextWithinTheCapacity_data();
    void takesTextWithinTheCapacity();
    void refusesTextBeyondTheCapacity_data();
    void refusesTextBeyondTheCapacity();
    void cutsAtTheFirstNul_data();
    void cutsAtTheFirstNul();
    void showsTheBusyCursorWhileItTakesText();
    void aDragIsReadOnceWhereverItMoves();
    void refusesADragWhereItWouldNotFit();
    void keepsThePlainEditorsNames();

private:
    static void addPaths();
    QPlainTextEdit *editor() const { return m_form->TextMemo; }
    EditorState state() const;
    // The editor's text, with a typed "x" at the end as an undo step, and a selection.
    void prepare(const QString &text, int anchor, int position);
    // Puts the text in by the path, at the cursor (a drop: where the cursor stands), and returns
    // the message shown, if any.
    QString insert(Path path, const QString &text);
    QPoint pointAt(int position) const;
    // Drags the data to the position and lets go there, as Qt delivers it: a drag refused where
    // it entered gets no more moves, and one refused where it is let go ends with a leave.
    void drop(QMimeData *data, int at);

    MainFormFixture m_fixture;
    TMainForm *m_form = nullptr;
    std::optional<const QCursor *> m_cursorAtMessage;
};

void EditorInputTest::init()
{
    m_form = m_fixture.open();
    QVERIFY(m_form);
    m_cursorAtMessage.reset();
}

void EditorInputTest::cleanup()
{
    m_fixture.close();
}

void EditorInputTest::addPaths()
{
    QTest::addColumn<Path>("path");
}

EditorState EditorInputTest::state() const
{
    const QTextCursor cursor = editor()->textCursor();
    return {lirenza::editorText(editor()), cursor.anchor(), cursor.position(),
            editor()->document()->availableUndoSteps()};
}

void EditorInputTest::prepare(const QString &text, int anchor, int position)
{
    lirenza::setEditorText(editor(), text);
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor(), Qt::Key_X);
    QTextCursor cursor = editor()->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor()->setTextCursor(cursor);
}

QPoint EditorInputTest::pointAt(int position) const
{
    QTextCursor place = editor()->textCursor();
    place.setPosition(position);
    return editor()->cursorRect(place).center();
}

void EditorInputTest::drop(QMimeData *data, int at)
{
    const QPoint point = pointAt(at);
    QCursor::setPos(editor()->viewport()->mapToGlobal(point));
    QDragEnterEvent enter(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->viewport(), &enter);
    bool accepted = enter.isAccepted();
    if (accepted) {
        QDragMoveEvent move(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor()->viewport(), &move);
        accepted = move.isAccepted();
    }
    if (accepted) {
        QDropEvent dropped(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor()->viewport(), &dropped);
    } else {
        QDragLeaveEvent leave;
        QApplication::sendEvent(editor()->window()->windowHandle(), &leave);
    }
}

QString EditorInputTest::insert(Path path, const QString &text)
{
    QString shown;
    ModalWatcher watcher([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        shown = box->text();
        m_cursorAtMessage = QGuiApplication::overrideCursor();
        box->buttons().first()->click();
    });
    QMimeData data;
    if (path == Path::Drop)
        data.setText(text);
    else
        QGuiApplication::clipboard()->setText(text);
    switch (path) {
    case Path::CtrlV:
        QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
        break;
    case Path::ShiftInsert:
        QTest::keyClick(editor(), Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Path::ContextMenuPaste:
        editor()->paste();
        break;
    case Path::Drop: {
        const QTextCursor cursor = editor()->textCursor();
        drop(&data, cursor.position());
        break;
    }
    }
    QTest::qWait(50);
    return shown;
}

void EditorInputTest::takesTextWithinTheCapacity_data()
{
    addPaths();
    QTest::addColumn<QString>("pasted");  // in place of the selection "G"
    QTest::addColumn<QString>("dropped"); // at the cursor, before the "G"
    // The editor holds "Am  G\r\nCx", "G" selected from its end.
    QTest::newRow("Ctrl+V") << Path::CtrlV << u"Am  F#\r\nCx"_s << QString();
    QTest::newRow("Shift+Insert") << Path::ShiftInsert << u"Am  F#\r\nCx"_s << QString();
    QTest::newRow("the context menu's Paste")
        << Path::ContextMenuPaste << u"Am  F#\r\nCx"_s << QString();
    QTest::newRow("a drop") << Path::Drop << QString() << u"Am  F#G\r\nCx"_s;
}

void EditorInputTest::takesTextWithinTheCapacity()
{
    QFETCH(Path, path);
    QFETCH(QString, pasted);
    QFETCH(QString, dropped);
    prepare(u"Am  G\r\nC"_s, 5, 4);
    const EditorState before = state();
    QCOMPARE(insert(path, u"F#"_s), QString());
    QCOMPARE(lirenza::editorText(editor()), path == Path::Drop ? dropped : pasted);
    // One undo step takes the text out again.
    editor()->undo();
    QCOMPARE(lirenza::editorText(editor()), before.text);
}

void EditorInputTest::refusesTextBeyondTheCapacity_data()
{
    addPaths();
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("text");
    const lirenza::EditorCapacity &capacity = lirenza::Capacity;
    const auto rows = [&](const char *name, const QString &held, const QString &text) {
        for (const auto &[path, pathName] :
             {std::pair(Path::CtrlV, "Ctrl+V"), std::pair(Path::ShiftInsert, "Shift+Insert"),
              std::pair(Path::ContextMenuPaste, "context menu"), std::pair(Path::Drop, "drop")})
            QTest::addRow("%s, %s", name, pathName) << path << held << text;
    };
    // Lines of 30 accents, 62 bytes with their break in UTF-8.
    const QString accents = QString(30, u'\u00e0') + u"\r\n"_s;
    rows("too many bytes alone, counted in UTF-8", u"Am\r\nG"_s,
         accents.repeated(capacity.bytes / 62 + 1));
    rows("the editor's lines and the text's together", u"Am\r\nG"_s,
         QString(u"\r\n"_s).repeated(capacity.lines));
    rows("a line too long where the text joins it", QString(capacity.lineLength / 2, u'C'),
         QString(capacity.lineLength / 2 + 10, u'D'));
    rows("far beyond, every character on a line of its own", u"Am\r\nG"_s,
         QString(u"\n"_s).repeated(capacity.bytes * 2));
}

void EditorInputTest::refusesTextBeyondTheCapacity()
{
    QFETCH(Path, path);
    QFETCH(QString, held);
    QFETCH(QString, text);
    prepare(held, 1, 3);
    const EditorState before = state();
    QCOMPARE(insert(path, text), u"Text exceeds memo capacity."_s);
    QCOMPARE(state(), before);
    QCOMPARE(m_cursorAtMessage, std::optional<const QCursor *>(nullptr));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The undo step from before is still the last one.
    editor()->undo();
    QCOMPARE(lirenza::editorText(editor()), held);
}

void EditorInputTest::cutsAtTheFirstNul_data()
{
    addPaths();
    QTest::newRow("Ctrl+V") << Path::CtrlV;
    QTest::newRow("a drop") << Path::Drop;
}

void EditorInputTest::cutsAtTheFirstNul()
{
    QFETCH(Path, path);
    prepare(u"Am"_s, 3, 3);
    QCOMPARE(insert(path, u" G\0C"_s), QString());
    QCOMPARE(lirenza::editorText(editor()), u"Amx G"_s);
}

void EditorInputTest::showsTheBusyCursorWhileItTakesText()
{
    prepare(QString(), 1, 1);
    std::optional<const QCursor *> cursorAtChange;
    connect(editor()->document(), &QTextDocument::contentsChanged, this, [&] {
        if (!cursorAtChange)
            cursorAtChange = QGuiApplication::overrideCursor();
    });
    QCOMPARE(insert(Path::CtrlV, u"Am\r\nG"_s), QString());
    QVERIFY(cursorAtChange && *cursorAtChange);
    QCOMPARE((*cursorAtChange)->shape(), Qt::WaitCursor);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void EditorInputTest::aDragIsReadOnceWhereverItMoves()
{
    auto *data = new CountingMimeData;
    data->setText(u"Am  G"_s);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    const int readsToEnter = data->reads;
    for (int x = 20; x < 200; x += 10) {
        QDragMoveEvent move(QPoint(x, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor()->viewport(), &move);
        QVERIFY(move.isAccepted());
    }
    QDropEvent dropped(QPoint(20, 20), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->viewport(), &dropped);
    QCOMPARE(data->reads, readsToEnter);
    QCOMPARE(lirenza::editorText(editor()), u"Am  G"_s);
    delete data;
}

void EditorInputTest::refusesADragWhereItWouldNotFit()
{
    // A second line that takes the text; the first would be too long with it.
    const int half = lirenza::Capacity.lineLength / 2;
    const QString held = QString(half, u'C') + u"\r\nG"_s;
    lirenza::setEditorText(editor(), held);
    QMimeData data;
    data.setText(QString(half + 10, u'D'));
    const QPoint fits = pointAt(int(held.size()) - 1);
    const QPoint tooLong = pointAt(10);

    QDragEnterEvent enter(fits, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(tooLong, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->viewport(), &move);
    QVERIFY(!move.isAccepted());
    QDragMoveEvent back(fits, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->viewport(), &back);
    QVERIFY(back.isAccepted());

    // A source that drops where it was refused is told that nothing was dropped.
    QString shown;
    ModalWatcher watcher([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        shown = box->text();
        box->buttons().first()->click();
    });
    QDropEvent dropped(tooLong, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor()->viewport(), &dropped);
    QVERIFY(!dropped.isAccepted());
    QCOMPARE(dropped.dropAction(), Qt::IgnoreAction);
    QTRY_COMPARE(shown, u"Text exceeds memo capacity."_s);
    QCOMPARE(lirenza::editorText(editor()), held);
}

void EditorInputTest::keepsThePlainEditorsNames()
{
    // Style sheets, screen readers and the window's tests know it by these.
    QCOMPARE(editor()->metaObject()->className(), "QPlainTextEdit");
    QCOMPARE(editor()->objectName(), u"TextMemo"_s);
    QCOMPARE(m_form->findChild<QPlainTextEdit *>(u"TextMemo"_s), editor());
}

QTEST_MAIN(EditorInputTest)
#include "editorinput_headless_test.moc"
