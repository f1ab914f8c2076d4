#include "memoedit.h"

#include "busycursor.h"
#include "clipboardtext.h"
#include "failure.h"
#include "pastedtext.h"

#include <QClipboard>
#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

// Hands a text read for an event on to insertFromMimeData for as long as Qt handles the event.
class HeldText
{
public:
    HeldText(const QMimeData *&source, QString &text, const QMimeData *heldSource, QString heldText)
        : m_source(source)
        , m_text(text)
    {
        m_source = heldSource;
        m_text = std::move(heldText);
    }
    ~HeldText()
    {
        m_source = nullptr;
        m_text.clear();
    }
    HeldText(const HeldText &) = delete;
    HeldText &operator=(const HeldText &) = delete;

private:
    const QMimeData *&m_source;
    QString &m_text;
};

} // namespace

MemoEdit::MemoEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{ }

bool MemoEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

lirenza::PastedText MemoEdit::textOf(const QMimeData *source) const
{
    if (source == m_heldSource)
        return {m_heldText, {}};
    // Qt hands on the clipboard's own data; its text read through the clipboard stays safe
    // when the program that owned the clipboard has gone, where the data itself may not.
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (source == clipboard->mimeData(mode))
            return lirenza::clipboardText(mode);
    }
    return {source->text(), {}};
}

std::optional<QString> MemoEdit::admitted(lirenza::PastedText offered, QStringView contents,
                                          qsizetype from, qsizetype to)
{
    lirenza::PastedText taken = offered.error.isEmpty()
        ? lirenza::insertedText(std::move(offered.text), contents.first(from), contents.sliced(to))
        : std::move(offered);
    if (taken.error.isEmpty())
        return std::move(taken.text);
    reportCapacity(taken.error);
    return std::nullopt;
}

void MemoEdit::reportCapacity(const QString &message)
{
    // Shown once Qt has finished with the key, click or drop, with the usual cursor.
    QTimer::singleShot(0, this, [this, message] { lirenza::reportFailure(window(), message); });
}

QMimeData *MemoEdit::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(textCursor().selection().toPlainText());
    return data;
}

void MemoEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || isReadOnly())
        return;
    lirenza::BusyCursor busy;
    QTextCursor cursor = textCursor();
    const std::optional<QString> text = admitted(textOf(source), document()->toRawText(),
                                                 cursor.selectionStart(), cursor.selectionEnd());
    if (!text || text->isEmpty())
        return;
    cursor.beginEditBlock();
    cursor.insertText(*text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void MemoEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() != Qt::MiddleButton || isReadOnly() || !clipboard->supportsSelection()) {
        QPlainTextEdit::mouseReleaseEvent(event);
        return;
    }
    std::optional<QString> text;
    {
        lirenza::BusyCursor busy;
        const int at = cursorForPosition(event->position().toPoint()).position();
        text = admitted(lirenza::clipboardText(QClipboard::Selection), document()->toRawText(), at,
                        at);
    }
    if (!text) {
        event->accept();
        return;
    }
    HeldText held(m_heldSource, m_heldText, clipboard->mimeData(QClipboard::Selection),
                  std::move(*text));
    QPlainTextEdit::mouseReleaseEvent(event);
}

lirenza::PastedText MemoEdit::droppedText(const QDropEvent *event)
{
    if (!m_dragText)
        m_dragText = event->mimeData()->text();
    QString contents = document()->toRawText();
    int at = cursorForPosition(event->position().toPoint()).position();
    // Text dragged within the editor leaves its place first.
    if (event->source() == viewport() && event->dropAction() == Qt::MoveAction) {
        const QTextCursor dragged = textCursor();
        const int start = dragged.selectionStart();
        const int end = dragged.selectionEnd();
        contents.remove(start, end - start);
        at = at >= end ? at - (end - start) : std::min(at, start);
    }
    const QStringView whole(contents);
    return lirenza::insertedText(*m_dragText, whole.first(at), whole.sliced(at));
}

void MemoEdit::judgeDrag(QDragMoveEvent *event)
{
    if (!event->isAccepted())
        return;
    const int at = cursorForPosition(event->position().toPoint()).position();
    const int revision = document()->revision();
    if (at != m_judgedAt || revision != m_judgedRevision) {
        m_dragRefused = !droppedText(event).error.isEmpty();
        m_judgedAt = at;
        m_judgedRevision = revision;
    }
    if (m_dragRefused) {
        // Qt hands a widget that refused a drag where it entered no leave, but its window gets
        // one.
        if (!m_refusingWindow) {
            m_refusingWindow = window()->windowHandle();
            if (m_refusingWindow)
                m_refusingWindow->installEventFilter(this);
        }
        event->ignore();
        // The drop caret that followed the drag goes, as when a drag leaves.
        QDragLeaveEvent leave;
        QPlainTextEdit::dragLeaveEvent(&leave);
    }
}

void MemoEdit::endDrag()
{
    if (m_refusingWindow)
        m_refusingWindow->removeEventFilter(this);
    m_refusingWindow = nullptr;
    m_dragText.reset();
    m_judgedAt = -1;
    m_judgedRevision = -1;
    m_dragRefused = false;
}

void MemoEdit::dragEnterEvent(QDragEnterEvent *event)
{
    endDrag();
    QPlainTextEdit::dragEnterEvent(event);
    judgeDrag(event);
}

void MemoEdit::dragMoveEvent(QDragMoveEvent *event)
{
    QPlainTextEdit::dragMoveEvent(event);
    judgeDrag(event);
}

void MemoEdit::dragLeaveEvent(QDragLeaveEvent *event)
{
    QPlainTextEdit::dragLeaveEvent(event);
    dragLeft();
}

bool MemoEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_refusingWindow && event->type() == QEvent::DragLeave)
        dragLeft();
    return QPlainTextEdit::eventFilter(watched, event);
}

void MemoEdit::dragLeft()
{
    // A refused drag let go over the editor ends with a leave, not a drop; the user is told why.
    const bool letGoHere =
        m_dragRefused && viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos()));
    endDrag();
    if (letGoHere)
        reportCapacity(lirenza::capacityMessage());
}

void MemoEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (isReadOnly() || !data || !data->hasText()) {
        endDrag();
        QPlainTextEdit::dropEvent(event);
        return;
    }
    lirenza::PastedText text;
    {
        lirenza::BusyCursor busy;
        text = droppedText(event);
    }
    endDrag();
    if (!text.error.isEmpty()) {
        // Nothing was dropped: a source that moves its text keeps it.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        QDragLeaveEvent leave;
        QPlainTextEdit::dragLeaveEvent(&leave);
        reportCapacity(text.error);
        return;
    }
    HeldText held(m_heldSource, m_heldText, data, std::move(text.text));
    QPlainTextEdit::dropEvent(event);
}
