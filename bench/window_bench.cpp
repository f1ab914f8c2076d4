// Timings of the window on a real display: one slide of the options drawer, opening a large
// chord file against the editor's own time to take the same text, and what the editor pays in
// time and memory per character, per line and per line length. Run by
// scripts/run-window-benchmarks under Xvfb.
#include "chordsheet.h"
#include "editortext.h"
#include "mainform.h"
#include "textfile.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template<typename Work>
double medianMilliseconds(int runs, Work work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

void drawerSlide(TMainForm &form)
{
    const double open = medianMilliseconds(9, [&] {
        form.OptionsButton->click();
        form.CloseOptionsDrawer();
        QApplication::processEvents();
    });
    const double slideOpen = medianMilliseconds(9, [&] {
        form.OptionsButton->click();
        QApplication::processEvents();
        form.CloseOptionsDrawer();
    });
    std::printf("drawer slide, 178 positions each drawn: open and close %.0f ms, %.0f ms a slide\n",
                open, slideOpen / 2);
}

void openLargeFile(TMainForm &form, const QString &path, const std::string &bytes)
{
    const QString text = lirenza::editorTextFromFile(bytes);
    const double editorOnly = medianMilliseconds(5, [&] {
        form.TextMemo->clear();
        lirenza::setEditorText(form.TextMemo, text);
        QApplication::processEvents();
    });
    const double load = medianMilliseconds(5, [&] {
        form.TextMemo->clear();
        const lirenza::LoadedFile loaded = lirenza::loadTextFile(path);
        lirenza::setEditorText(form.TextMemo, loaded.text);
        QApplication::processEvents();
    });
    std::printf("open a %.0f MiB chord file of %lld lines: %.0f ms; the editor alone takes the "
                "text in %.0f ms (%.2fx)\n",
                static_cast<double>(bytes.size()) / (1024 * 1024),
                static_cast<long long>(lirenza::measureText(text).lines), load, editorOnly,
                load / editorOnly);
}

// Resident memory of this process now and at its peak, in MiB.
double memoryMiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0)
            return std::stod(line.substr(length + 1)) / 1024;
    }
    return 0;
}

void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Lines of "C" with CR LF between them: every character a root, so that transposing up one
// semitone doubles the text.
QString rootLines(long lines, long length)
{
    const QString line = QString(length, QLatin1Char('C'));
    return (line + QStringLiteral("\r\n")).repeated(lines - 1) + line;
}

template<typename Work>
double milliseconds(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    QApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Where the editor puts the end of its first line, against where the characters' own advance
// puts it: far apart once the layout's fixed-point positions overflow.
void lineEnd(TMainForm &form, double &drawnAt, double &expectedAt)
{
    const QTextBlock block = form.TextMemo->document()->firstBlock();
    form.TextMemo->horizontalScrollBar()->setValue(form.TextMemo->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    const QTextLine line = block.layout()->lineAt(0);
    const double start = line.cursorToX(0);
    drawnAt = line.cursorToX(block.length() - 1) - start;
    expectedAt = (line.cursorToX(1) - start) * (block.length() - 1);
}

// One text through every command that takes the whole of it, in a process of its own so that
// memory kept from earlier texts does not count.
void oneText(TMainForm &form, long lineCount, long length)
{
    const double before = memoryMiB("VmRSS:");
    QString text = rootLines(lineCount, length);
    const auto characters = text.size();
    const double textMiB = static_cast<double>(characters) * 2 / (1024 * 1024);
    resetPeakMemory();
    const double load = milliseconds([&] { lirenza::setEditorText(form.TextMemo, text); });
    text.clear();
    const int lines = form.TextMemo->document()->blockCount();
    double drawnAt = 0;
    double expectedAt = 0;
    if (lines == 1)
        lineEnd(form, drawnAt, expectedAt);
    const double transpose = milliseconds([&] { form.TransposeButtonClick(); });
    const double result = milliseconds([&] { form.Timer1Timer(); });
    // What a user does next: the doubled result goes to the clipboard.
    const double copyResult = milliseconds([&] { form.CopyButtonClick(); });
    const double peakAtResult = memoryMiB("VmHWM:");
    const double residentAtResult = memoryMiB("VmRSS:");
    const double undo = milliseconds([&] { form.UndoButtonClick(); });
    const double copy = milliseconds([&] { form.CopyButtonClick(); });
    const double typed = milliseconds([&] {
        form.TextMemo->moveCursor(QTextCursor::End);
        QTest::keyClick(form.TextMemo, Qt::Key_X);
    });
    const double peak = memoryMiB("VmHWM:");
    std::printf("%8d lines of %8ld: %9lld chars | load %5.0f  transpose %5.0f  result %5.0f  "
                "copy result %5.0f  undo %5.0f  copy %5.0f  key %5.1f ms | peak +%4.0f MiB "
                "(+%4.0f MiB by the result's copy), %4.0f MiB in all; resident +%4.0f MiB "
                "after the result's copy, +%4.0f MiB at the end (text %4.0f MiB)",
                lines, length, static_cast<long long>(characters), load, transpose, result,
                copyResult, undo, copy, typed, peak - before, peakAtResult - before, peak,
                residentAtResult - before, memoryMiB("VmRSS:") - before, textMiB);
    if (lines == 1)
        std::printf(" | line end at %.0f px, %.0f px expected", drawnAt, expectedAt);
    std::printf("\n");
}

// Closes each message box as soon as it is shown, and notes when that was.
class MessageAnswerer : public QObject
{
public:
    MessageAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                shownAfter = static_cast<double>(m_clock.nsecsElapsed()) / 1e6;
                modal->close();
            }
        });
        m_timer.start(1);
        m_clock.start();
    }
    void restart()
    {
        shownAfter = -1;
        m_clock.restart();
    }
    double shownAfter = -1;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
};

// The largest text the editor's own paste (Ctrl+V) takes, at the end of a line already there,
// against Paste taking the same text; then a line more than the capacity and a 50 MiB text
// refused, until the message is shown.
void largestInsert(TMainForm &form)
{
    const lirenza::EditorCapacity &capacity = lirenza::Capacity;
    const QString text = rootLines(capacity.lines, capacity.bytes / capacity.lines - 2);
    const QString held = QStringLiteral("Am");
    QClipboard *clipboard = QGuiApplication::clipboard();
    MessageAnswerer answerer;
    const auto ctrlV = [&] {
        QTest::keyClick(form.TextMemo, Qt::Key_V, Qt::ControlModifier);
    };

    clipboard->setText(text.mid(held.size()));
    const double before = memoryMiB("VmRSS:");
    resetPeakMemory();
    lirenza::setEditorText(form.TextMemo, held);
    form.TextMemo->moveCursor(QTextCursor::End);
    const double insert = milliseconds(ctrlV);
    const double peak = memoryMiB("VmHWM:");
    const bool taken = lirenza::editorText(form.TextMemo).size() == text.size();
    form.TextMemo->clear();
    const double paste = milliseconds([&] { form.PasteButtonClick(); });

    const auto refusal = [&](const QString &beyond) {
        clipboard->setText(beyond);
        lirenza::setEditorText(form.TextMemo, held);
        answerer.restart();
        ctrlV();
        while (answerer.shownAfter < 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return answerer.shownAfter;
    };
    const double justBeyond = refusal(text + QStringLiteral("\r\nC"));
    const double farBeyond =
        refusal(QStringLiteral("Am  F  C  G\n").repeated(50 * 1024 * 1024 / 12));
    std::printf("largest insert, %d lines, %lld chars, by Ctrl+V after a line: %.0f ms (%s), "
                "peak +%.0f MiB; Paste of the same text %.0f ms; refused, message shown after "
                "%.0f ms just beyond the capacity, %.0f ms for 50 MiB\n",
                static_cast<int>(capacity.lines), static_cast<long long>(text.size()), insert,
                taken ? "taken" : "NOT TAKEN", peak - before, paste, justBeyond, farBeyond);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TMainForm form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fputs("window_bench: the window was not shown\n", stderr);
        return 1;
    }

    // --text LINES LENGTH: one text of LINES lines of LENGTH characters each.
    // --capacity lines|line: the capacity's worst cases, as many lines as it takes holding as
    // many bytes as it takes, or its longest line. --insert: the largest insert by Ctrl+V.
    const QStringList arguments = application.arguments();
    const auto capacityAt = arguments.indexOf(QStringLiteral("--capacity"));
    if (capacityAt > 0 && capacityAt + 1 < arguments.size()) {
        form.Timer1->setInterval(60 * 60 * 1000);
        const lirenza::EditorCapacity &capacity = lirenza::Capacity;
        if (arguments.at(capacityAt + 1) == QLatin1String("lines"))
            oneText(form, capacity.lines, capacity.bytes / capacity.lines - 2);
        else
            oneText(form, 1, capacity.lineLength);
        return 0;
    }
    if (arguments.contains(QStringLiteral("--insert"))) {
        largestInsert(form);
        return 0;
    }
    const auto textAt = arguments.indexOf(QStringLiteral("--text"));
    if (textAt > 0 && textAt + 2 < arguments.size()) {
        form.Timer1->setInterval(60 * 60 * 1000); // the result is shown by hand
        oneText(form, arguments.at(textAt + 1).toLong(), arguments.at(textAt + 2).toLong());
        return 0;
    }

    drawerSlide(form);

    QTemporaryDir dir;
    const std::string bytes = lirenza::bench::makeChordSheet(4 * 1024 * 1024);
    const QString path = dir.filePath(QStringLiteral("sheet.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size()))
            != static_cast<qint64>(bytes.size())) {
        std::fputs("window_bench: cannot write the chord file\n", stderr);
        return 1;
    }
    file.close();
    openLargeFile(form, path, bytes);
    return 0;
}
