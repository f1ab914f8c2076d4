// Draws the main window with each guide page shown, for the README:
//   guidepages_screenshots <folder>  writes helppage.png and nwcpage.png into <folder>.
#include "helpframe.h"
#include "mainform.h"
#include "nwcframe.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPlainTextEdit>

#include <cstdio>

// Shows the main window with a line of chords in its memo, runs each command of a small table in
// turn and saves a grab of the whole form under the name beside it. Exit status 2 means a wrong
// argument count and 1 a folder or picture that could not be made. A failed save ends the run,
// with the earlier pictures left in place.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: guidepages_screenshots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    TMainForm form;
    form.TextMemo->setPlainText(QStringLiteral("C G/H Am F"));
    form.show();
    QApplication::processEvents();

    const struct
    {
        void (TMainForm::*command)();
        const char *file;
    } shots[] = {
        {&TMainForm::HelpButtonClick, "helppage.png"},
        {&TMainForm::AboutNWCButtonClick, "nwcpage.png"},
    };
    for (const auto &shot : shots) {
        (form.*shot.command)();
        // No event loop runs here, so pending events are handled by hand before the grab.
        QApplication::processEvents();
        const QString path = folder.filePath(QString::fromLatin1(shot.file));
        if (!form.grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        form.HideGuidePages();
    }
    return 0;
}
