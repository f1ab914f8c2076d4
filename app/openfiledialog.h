// The Open dialog: its filter entries, and its memory of the last confirmed file and entry,
// from which each run starts.
#pragma once

#include <QFileDialog>
#include <optional>

class OpenFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit OpenFileDialog(QWidget *parent);

    // Runs the dialog modally: the confirmed file, or nothing when cancelled. Only a
    // confirmed run changes what the next one starts from.
    std::optional<QString> choose();

private:
    QString m_lastPath;
    QString m_lastFilter;
};
