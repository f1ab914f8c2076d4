// Draws the main window for the README: with the options drawer open over a chord sheet, and
// with each guide page shown.
//   window_screenshots <folder>  writes mainwindow.png, helppage.png and nwcpage.png there.
#include "editortext.h"
#include "mainform.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <cstdio>

namespace {

const QString ChordSheet = QStringLiteral("      Am          F           C           G\r\n"
                                          "The river knows the way down to the sea\r\n"
                                          "      Am          F           C/E         G\r\n"
                                          "And every little stream will follow me\r\n"
                                          "\r\n"
                                          "      Dm7         G7          C\r\n"
                                          "So let the water carry you along");

bool save(TMainForm &form, const QDir &folder, const char *file)
{
    QApplication::processEvents();
    const QString path = folder.filePath(QString::fromLatin1(file));
    if (form.grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_screenshots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    TMainForm form;
    lirenza::setEditorText(form.TextMemo, ChordSheet);
    form.show();
    QApplication::processEvents();

    form.FlatRadio->setChecked(true);
    form.OptionsButtonClick();
    if (!save(form, folder, "mainwindow.png"))
        return 1;
    form.CloseOptionsDrawer();
    form.SharpRadio->setChecked(true);

    const struct
    {
        void (TMainForm::*command)();
        const char *file;
    } pages[] = {
        {&TMainForm::HelpButtonClick, "helppage.png"},
        {&TMainForm::AboutNWCButtonClick, "nwcpage.png"},
    };
    for (const auto &page : pages) {
        (form.*page.command)();
        if (!save(form, folder, page.file))
            return 1;
        form.HideGuidePages();
    }
    return 0;
}
