#include "editortext.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace lirenza {

QString editorText(const QPlainTextEdit *editor)
{
    // The raw text keeps no-break spaces, which toPlainText() would turn into plain spaces.
    QString text = editor->document()->toRawText();
    QString result;
    result.reserve(text.size() + text.size() / 16);
    for (const QChar c : std::as_const(text)) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            result += QLatin1StringView("\r\n");
        else
            result += c;
    }
    return result;
}

void setEditorText(QPlainTextEdit *editor, const QString &text)
{
    // The document takes CR LF as one line break.
    editor->setPlainText(text);
}

} // namespace lirenza
