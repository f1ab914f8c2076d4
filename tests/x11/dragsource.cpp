// Another program's editor for the drop test: it holds the text of the file it is given, all of
// it selected, and moves that text when it is dragged out, as Qt's editors do. Its title says
// how many characters it holds, how many drags have ended and, while it drags, whether the place
// under the pointer takes the drop (the cursor that Qt shows), so that a test can wait for each.
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

class DragSource : public QPlainTextEdit
{
public:
    explicit DragSource(const QString &text)
    {
        setPlainText(text);
        selectAll();
        connect(&m_watch, &QTimer::timeout, this, &DragSource::showState);
        m_watch.start(10);
    }

protected:
    // Qt runs the drag inside the move that starts it; when the move returns with the button no
    // longer held, a drag has ended.
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const bool held = event->buttons() & Qt::LeftButton;
        QPlainTextEdit::mouseMoveEvent(event);
        if (held && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
            ++m_drags;
        showState();
    }

private:
    void showState()
    {
        QString title = QStringLiteral("Drag source: %1 characters, %2 drags")
                            .arg(document()->characterCount() - 1)
                            .arg(m_drags);
        // Qt's drag shows its answer as the program's cursor.
        if (const QCursor *cursor = QGuiApplication::overrideCursor()) {
            title += cursor->shape() == Qt::ForbiddenCursor ? QStringLiteral(", drop refused")
                                                            : QStringLiteral(", drop allowed");
        }
        if (title != windowTitle())
            setWindowTitle(title);
    }

    QTimer m_watch;
    int m_drags = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    DragSource source(QString::fromUtf8(file.readAll()));
    source.setGeometry(300, 680, 400, 200);
    source.show();
    return app.exec();
}
