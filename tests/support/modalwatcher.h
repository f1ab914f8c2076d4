// Catches the modal dialogs that a command opens, records what they show and answers them.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

// A timer looks for the active modal widget while the command under test waits in the dialog's own
// event loop, notes what the dialog shows and then answers it, so that the command can return. The
// watcher has to exist before the command runs. The notes stay in records, in the order in which
// the dialogs appeared.
struct ModalRecord
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QRect frame;
    QWidget *parent = nullptr;
};

class ModalWatcher : public QObject
{
public:
    // answer: what to do with each modal widget; by default it is closed with its first button.
    explicit ModalWatcher(std::function<void(QWidget *)> answer = {})
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    std::vector<ModalRecord> records;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_handled || !modal->isVisible())
            return;
        // Set before answering, as the answer may run events and let the timer fire again on the
        // same dialog.
        m_handled = modal;
        ModalRecord record;
        record.title = modal->windowTitle();
        record.frame = modal->frameGeometry();
        record.parent = modal->parentWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            record.text = box->text();
            record.icon = box->icon();
            for (QAbstractButton *button : box->buttons())
                record.buttons << button->text();
        }
        records.push_back(record);
        if (m_answer) {
            m_answer(modal);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            box->buttons().first()->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
    }

    QTimer m_timer;
    // Becomes null when the widget is destroyed, so a new dialog at the same address is not
    // mistaken for the old one.
    QPointer<QWidget> m_handled;
    std::function<void(QWidget *)> m_answer;
};
