// Draws the main window for the README: with the options drawer open over a chord sheet, and
// with each guide page shown.
//   window_screenshots <folder>     writes mainwindow.png, helppage.png and nwcpage.png there;
//   window_screenshots <folder> de  the window in that language: mainwindow-de.png and
//                                   helppage-de.png.
#include "editortext.h"
#include "mainform.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <cstdio>
#include <iterator>

namespace {

const QString ChordSheet = QStringLiteral("      Am          F           C           G\r\n"
                                          "The river knows the way down to the sea\r\n"
                                          "      Am          F           C/E         G\r\n"
                                          "And every little stream will follow me\r\n"
                                          "\r\n"
                                          "      Dm7         G7          C\r\n"
                                          "So let the water carry you along");

// The file's name, with the language before its extension where there is one.
bool save(TMainForm &form, const QDir &folder, const char *file, const QString &language)
{
    QApplication::processEvents();
    QString name = QString::fromLatin1(file);
    if (!language.isEmpty())
        name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1Char('-') + language);
    const QString path = folder.filePath(name);
    if (form.grab().save(path))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: window_screenshots <folder> [language]\n");
        return 2;
    }
    const QString language = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    // The language asked for, whatever the locale of the build's environment.
    const QLocale locale = language.isEmpty() ? QLocale::c() : QLocale(language);
    if (lirenza::installTranslators(app, locale) != language) {
        std::fprintf(stderr, "no translation into %s\n", argv[2]);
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
    if (!save(form, folder, "mainwindow.png", language))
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
    // The NWC page's figures show that program's English window in every language.
    const auto shown = language.isEmpty() ? std::size(pages) : 1;
    for (std::size_t i = 0; i < shown; ++i) {
        (form.*pages[i].command)();
        if (!save(form, folder, pages[i].file, language))
            return 1;
        form.HideGuidePages();
    }
    return 0;
}
