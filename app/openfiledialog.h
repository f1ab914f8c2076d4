// The Open dialog: its filter entries, and its memory of the last confirmed file and entry,
// from which each run starts. The dialog itself is built when it is first run, as it takes
// longer to build than the rest of the window; once built it is kept for the whole run.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QFileDialog;
class QWidget;

class OpenFileDialog : public QObject
{
    Q_OBJECT

public:
    explicit OpenFileDialog(QWidget *parent);

    // Runs the dialog modally: the confirmed file, or nothing when cancelled. Only a
    // confirmed run changes what the next one starts from.
    std::optional<QString> choose();

    // A file opened without the dialog (from the command line or dropped on the window): the
    // next run starts there, with the filter entry that lists it.
    void remember(const QString &path);

    // The dialog, built on first use.
    QFileDialog *dialog();

private:
    QWidget *m_parent;
    QFileDialog *m_dialog = nullptr;
    QString m_lastPath;
    QString m_lastFilter;
};
