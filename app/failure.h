// How the program reports a failed command and warns the user.
#pragma once

#include <QString>

class QWidget;

namespace lirenza {

inline constexpr char ApplicationTitle[] = "Lirenza";

// The message with a full stop added when its last character sorts above "." in the character
// code ("file.txt" gets one, "file (1)" does not).
QString withFullStop(const QString &message);

// The standard error box: caption "Lirenza", the error symbol, one OK button.
void reportFailure(QWidget *parent, const QString &message);

// A modal warning box centred on the screen: caption "Warning", the warning symbol, one OK.
void showWarning(QWidget *parent, const QString &message);

} // namespace lirenza
