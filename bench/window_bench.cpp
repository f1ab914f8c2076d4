// Timings of the window on a real display: one slide of the options drawer, opening a large
// chord file against the editor's own time to take the same text, and how the editor copes with
// texts around its capacity. Run by scripts/run-window-benchmarks under Xvfb.
#include "chordsheet.h"
#include "editortext.h"
#include "mainform.h"
#include "textfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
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
    std::printf("open a %.0f MiB chord file: %.0f ms; the editor alone takes the text in %.0f ms "
                "(%.2fx)\n",
                static_cast<double>(bytes.size()) / (1024 * 1024), load, editorOnly,
                load / editorOnly);
}

void capacity(TMainForm &form)
{
    for (const std::size_t mebibytes : {16u, 32u, 64u, 128u}) {
        const QString text =
            lirenza::editorTextFromFile(lirenza::bench::makeChordSheet(mebibytes * 1024 * 1024));
        const double take = medianMilliseconds(1, [&] {
            form.TextMemo->clear();
            lirenza::setEditorText(form.TextMemo, text);
            QApplication::processEvents();
        });
        // What the user feels afterwards: a jump to the end and a key typed there.
        const double respond = medianMilliseconds(3, [&] {
            QScrollBar *bar = form.TextMemo->verticalScrollBar();
            bar->setValue(bar->value() == bar->maximum() ? 0 : bar->maximum());
            QTest::keyClick(form.TextMemo, Qt::Key_X);
            QApplication::processEvents();
        });
        const double read =
            medianMilliseconds(1, [&] { (void)lirenza::editorText(form.TextMemo); });
        std::printf("editor with %3zu MiB: takes it in %6.0f ms, jump and key %5.1f ms, "
                    "whole text read in %5.0f ms\n",
                    mebibytes, take, respond, read);
    }
    form.TextMemo->clear();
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

    drawerSlide(form);

    QTemporaryDir dir;
    const std::string bytes = lirenza::bench::makeChordSheet(10 * 1024 * 1024);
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

    if (application.arguments().contains(QStringLiteral("--capacity")))
        capacity(form);
    return 0;
}
