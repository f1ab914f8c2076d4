// The chord text editor: Qt's plain text editor, whose own ways of taking text (Ctrl+V,
// Shift+Insert, the context menu's Paste, a middle click that pastes the primary selection, a
// text drop) read the text as Paste does and hold it to the editor's capacity. A text that
// would take the editor beyond it is refused with the standard error box, and the editor keeps
// its text, selection and undo steps.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <optional>

class MemoEdit : public QPlainTextEdit
{
    // No Q_OBJECT: the class adds no signal or property, and so keeps QPlainTextEdit's class
    // name for style sheets, accessibility and whatever else looks it up.
public:
    explicit MemoEdit(QWidget *parent = nullptr);

protected:
    // Only the formats are looked at: reading a large text at every move of a drag over the
    // editor would stall it.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    // Qt moves the cursor to the click or the drop before it reads the text; a text refused is
    // refused before that.
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QString textOf(const QMimeData *source) const;
    // The text as it goes in place of the characters from..to of the editor's document text
    // (paragraph separators between lines), or nothing when the result would exceed the
    // capacity; the refusal is reported once the event that brought the text is handled.
    std::optional<QString> admitted(QString text, QStringView contents, qsizetype from,
                                    qsizetype to);

    // A text already read and checked, handed on to insertFromMimeData through Qt's own
    // handling of the event.
    const QMimeData *m_heldSource = nullptr;
    QString m_heldText;
};
