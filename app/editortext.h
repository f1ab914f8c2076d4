// The editor's whole text as the program's text, and back, by the rules of plaintext.h.
#pragma once

#include <QString>

class QPlainTextEdit;

namespace lirenza {

QString editorText(const QPlainTextEdit *editor);
void setEditorText(QPlainTextEdit *editor, const QString &text);

} // namespace lirenza
