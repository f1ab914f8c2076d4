// The border between the editor's blocks and the program's text, whose lines are separated by
// CR LF and which carries no line break after its last line.
#pragma once

#include <QString>

class QPlainTextEdit;

namespace lirenza {

QString editorText(const QPlainTextEdit *editor);
void setEditorText(QPlainTextEdit *editor, const QString &text);

} // namespace lirenza
