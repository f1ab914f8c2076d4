// The chord text editor: Qt's plain text editor, whose own ways of taking text (Ctrl+V,
// Shift+Insert, the context menu's Paste, a middle click that pastes the primary selection, a
// text drop) read the text as Paste does and hold it to the editor's capacity. A text that
// would take the editor beyond it is refused with the standard error box, and the editor keeps
// its text, selection and undo steps. A drag that would be refused is refused while it moves,
// so that its source, told that nothing was dropped, keeps a text it would otherwise move.
#pragma once

#include "pastedtext.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QWindow>
#include <optional>

class MemoEdit : public QPlainTextEdit
{
    // No Q_OBJECT: the class adds no signal or property, and so keeps QPlainTextEdit's class
    // name for style sheets, accessibility and whatever else looks it up.
public:
    explicit MemoEdit(QWidget *parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    // Plain text only: Qt's own selection data also renders HTML and OpenDocument text of the
    // selection whenever its text is asked for, which takes seconds for a large text.
    QMimeData *createMimeDataFromSelection() const override;
    // Qt moves the cursor to the click or the drop before it reads the text; a text refused is
    // refused before that.
    void mouseReleaseEvent(QMouseEvent *event) override;
    // A drag's text is read once, when it enters; each place it moves to is judged by the text
    // that a drop there would give. Qt sends no more moves and no drop to a widget that refused
    // a drag where it entered, until the drag leaves and enters again.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The clipboard's own data is read as Paste reads it: a text too large may be refused by
    // its size alone.
    lirenza::PastedText textOf(const QMimeData *source) const;
    // The dragged text as a drop at the event's point puts it, or nothing when it is refused.
    lirenza::PastedText droppedText(const QDropEvent *event);
    // Accepts or refuses a drag where it stands; a place already judged is not judged again.
    void judgeDrag(QDragMoveEvent *event);
    void dragLeft();
    void endDrag();
    void reportCapacity(const QString &message);
    // The offered text as it goes in place of the characters from..to of the editor's document
    // text (paragraph separators between lines), or nothing when it was refused as it was read
    // or the result would exceed the capacity; the refusal is reported once the event that
    // brought the text is handled.
    std::optional<QString> admitted(lirenza::PastedText offered, QStringView contents,
                                    qsizetype from, qsizetype to);

    // A text already read and checked, handed on to insertFromMimeData through Qt's own
    // handling of the event.
    const QMimeData *m_heldSource = nullptr;
    QString m_heldText;

    // The text of the drag over the editor, and the last place judged: its position in the
    // document at its revision.
    std::optional<QString> m_dragText;
    int m_judgedAt = -1;
    int m_judgedRevision = -1;
    bool m_dragRefused = false;
    QPointer<QWindow> m_refusingWindow;
};
