#include "editortext.h"

#include "plaintext.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace lirenza {

QString editorText(const QPlainTextEdit *editor)
{
    // The raw text keeps no-break spaces, which toPlainText() would turn into plain spaces.
    return textFromDocument(editor->document()->toRawText());
}

void setEditorText(QPlainTextEdit *editor, const QString &text)
{
    editor->setPlainText(documentText(text));
}

} // namespace lirenza
