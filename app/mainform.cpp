/*
 * Runs the main window's commands on one shared editor. Transposing takes two steps:
 * TransposeButtonClick keeps the text in UndoText, puts the outcome in ResultText and empties the
 * editor, then Timer1Timer fills it again and enables Undo. Opening, pasting and dropping a file
 * all end in replaceEditorText. The drawer's place and its button's caption both record whether it
 * is open, so slides and caption changes have to stay in step.
 */
#include "mainform.h"

#include "aboutbox.h"
#include "bevelpanel.h"
#include "busycursor.h"
#include "clipboardtext.h"
#include "editortext.h"
#include "failure.h"
#include "filedrop.h"
#include "helpframe.h"
#include "nwcframe.h"
#include "pastedtext.h"
#include "plaintext.h"
#include "screenplacement.h"
#include "stepsfield.h"
#include "textfile.h"
#include "transposer.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

TMainForm::TMainForm(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    // Comes first, since the control pointers are null until then and the calls below use them.
    createControls();
    connectCommands();
    FormCreate();
    TransposeButton->setFocus();
    // A file dropped anywhere on the window opens as Open file opens it; the editor's own
    // drops (text) stay its own.
    auto *drops = new FileDrop(this, [this](const QString &path) { openFile(path); });
    drops->watch(this);
    drops->watch(TextMemo->viewport());
    lirenza::keepOnScreen(this);
}

TMainForm::~TMainForm() = default;

void TMainForm::connectCommands()
{
    connect(OpenButton, &QPushButton::clicked, this, &TMainForm::OpenButtonClick);
    connect(PasteButton, &QPushButton::clicked, this, &TMainForm::PasteButtonClick);
    connect(CopyButton, &QPushButton::clicked, this, &TMainForm::CopyButtonClick);
    connect(UndoButton, &QPushButton::clicked, this, &TMainForm::UndoButtonClick);
    connect(OptionsButton, &QPushButton::clicked, this, &TMainForm::OptionsButtonClick);
    // HideButton shares the toggle; it closes the drawer because the caption then reads as open.
    connect(HideButton, &QPushButton::clicked, this, &TMainForm::OptionsButtonClick);
    connect(AboutNWCButton, &QPushButton::clicked, this, &TMainForm::AboutNWCButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, &TMainForm::HelpButtonClick);
    connect(TransposeButton, &QPushButton::clicked, this, &TMainForm::TransposeButtonClick);
    connect(AboutButton, &QPushButton::clicked, this, &TMainForm::AboutButtonClick);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
}

void TMainForm::FormCreate()
{
    // The later raise wins, so NWCFrame1 lies above HelpFrame1. The notice starts at the bottom,
    // hidden behind the other areas until a transposition raises it.
    HelpFrame1->raise();
    NWCFrame1->raise();
    TransposingPanel->lower();
}

QString TMainForm::closedDrawerCaption()
{
    return tr("&Options >>>");
}

QString TMainForm::openDrawerCaption()
{
    return tr("&Options <<<");
}

// True only at the exact end position, so a drawer in mid-slide does not count as open.
bool TMainForm::drawerOpen() const
{
    return OptionsPanel->x() == DrawerOpenLeft;
}

void TMainForm::moveDrawer(int left)
{
    // The old place is repainted with the new one; otherwise the strip that the drawer has just
    // left would keep its picture.
    const QRect before = OptionsPanel->geometry();
    OptionsPanel->move(left, OptionsPanel->y());
    // Drawn now, so that every position is seen: the slide runs within one command.
    MainPanel->repaint(before.united(OptionsPanel->geometry()));
}

// Moves one pixel at a time with both ends included: from -175 to 2 that is 178 positions. With
// captionEachStep the caption changes at the first step, and the comparison spares the later ones
// a repaint.
void TMainForm::slideDrawer(int from, int to, bool captionEachStep)
{
    const int step = from < to ? 1 : -1;
    for (int left = from;; left += step) {
        moveDrawer(left);
        if (captionEachStep && OptionsButton->text() != closedDrawerCaption()) {
            OptionsButton->setText(closedDrawerCaption());
            OptionsButton->repaint();
        }
        if (left == to)
            break;
    }
}

void TMainForm::OptionsButtonClick()
{
    HideGuidePages();
    if (OptionsButton->text() == closedDrawerCaption()) {
        slideDrawer(DrawerClosedLeft, DrawerOpenLeft, false);
        // Set after the slide when opening, whereas closing changes the caption as the slide
        // begins.
        OptionsButton->setText(openDrawerCaption());
    } else {
        slideDrawer(DrawerOpenLeft, DrawerClosedLeft, true);
    }
}

void TMainForm::CloseOptionsDrawer()
{
    if (drawerOpen())
        slideDrawer(DrawerOpenLeft, DrawerClosedLeft, true);
}

void TMainForm::HideGuidePages()
{
    if (!NWCFrame1->isHidden())
        NWCFrame1->hide();
    if (!HelpFrame1->isHidden())
        HelpFrame1->hide();
}

void TMainForm::TransposeButtonClick()
{
    HideGuidePages();
    if (drawerOpen())
        OptionsButton->click();
    // Checked before UndoText is written, so an empty editor leaves the earlier undo text alone.
    if (lirenza::editorText(TextMemo).isEmpty()) {
        lirenza::showWarning(this, tr("No chords inserted!"));
        return;
    }
    // Repainted at once, because the work below keeps the event loop from drawing the notice.
    TransposingPanel->raise();
    TransposingPanel->repaint();
    {
        lirenza::BusyCursor busy;
        UndoText = lirenza::editorText(TextMemo);
    }

    // Text that is no integer ends the command with the notice lowered again and the editor
    // unchanged.
    const auto count = StepsField::parseInteger(Steps->text());
    if (!count) {
        TransposingPanel->lower();
        lirenza::reportFailure(this, tr("'%1' is not a valid integer value").arg(Steps->text()));
        return;
    }
    // A count typed and sent by keyboard has not been corrected by the field yet.
    const int semitones = std::clamp(*count, StepsField::Minimum, StepsField::Maximum);
    // The field then shows the count really used, which is the nearer bound for one out of range.
    if (semitones != *count)
        Steps->setText(QString::number(semitones));

    lirenza::BusyCursor busy;
    lirenza::TransposeOptions options;
    options.Up = UpRadio->isChecked();
    options.Semitones = semitones;
    options.UseSharps = SharpRadio->isChecked();
    options.UseB = BRadio->isChecked();
    // The engine works on bytes: the text is converted for it and its answer converted back. The
    // source is UndoText, so Undo restores just what was transposed.
    ResultText =
        lirenza::textFromEngine(lirenza::TransposeText(lirenza::engineBytes(UndoText), options));

    // The editor stays empty under the notice until Timer1Timer puts ResultText in.
    TextMemo->clear();
    if (!Timer1->isActive())
        Timer1->start();
}

void TMainForm::Timer1Timer()
{
    lirenza::BusyCursor busy;
    TransposingPanel->lower();
    lirenza::setEditorText(TextMemo, ResultText);
    UndoButton->setEnabled(true);
    // Stopped here so that each transposition puts its result in once; a further run would
    // overwrite later edits.
    Timer1->stop();
}

void TMainForm::UndoButtonClick()
{
    lirenza::BusyCursor busy;
    TextMemo->clear();
    lirenza::setEditorText(TextMemo, UndoText);
    // There is one level of undo, so the button stays off until the next transposition is
    // finished.
    UndoButton->setEnabled(false);
}

void TMainForm::OpenButtonClick()
{
    CloseOptionsDrawer();
    HideGuidePages();
    const std::optional<QString> path = OpenDialog->choose();
    // Without a chosen path nothing is loaded and the editor keeps its text.
    if (path)
        loadFile(*path);
}

void TMainForm::openFile(const QString &path)
{
    // A relative path is resolved against the current directory before it is turned into bytes for
    // the overload below.
    openFile(QFile::encodeName(QFileInfo(path).absoluteFilePath()));
}

void TMainForm::openFile(const QByteArray &fullPath)
{
    CloseOptionsDrawer();
    HideGuidePages();
    const QString shownPath = QFile::decodeName(fullPath);
    OpenDialog->remember(shownPath);
    // The bytes open the file; the decoded name is only for display, as decoding may lose bytes
    // that are not valid. Capturing by reference works because replaceEditorText calls the
    // function before it returns.
    replaceEditorText([&] { return lirenza::loadTextFile(fullPath, shownPath); });
}

void TMainForm::loadFile(const QString &path)
{
    replaceEditorText([&path] { return lirenza::loadTextFile(path); });
}

void TMainForm::PasteButtonClick()
{
    CloseOptionsDrawer();
    HideGuidePages();
    // The clipboard's text rather than QPlainTextEdit::paste(), which can crash once the
    // program that owned the clipboard has gone.
    replaceEditorText([] {
        lirenza::PastedText offered = lirenza::clipboardText(QClipboard::Clipboard);
        // An error, such as a text too large by its byte count, goes on as it is; other text still
        // passes through pastedText.
        return offered.error.isEmpty() ? lirenza::pastedText(std::move(offered.text)) : offered;
    });
}

// The editor is emptied before reading, so it stays empty after a failure. The inner block ends
// the busy cursor before the error box opens.
void TMainForm::replaceEditorText(const std::function<lirenza::LoadedFile()> &read)
{
    lirenza::LoadedFile input;
    {
        lirenza::BusyCursor busy;
        TextMemo->clear();
        input = read();
        if (input.error.isEmpty())
            lirenza::setEditorText(TextMemo, input.text);
    }
    // The failure is shown with the usual cursor.
    if (!input.error.isEmpty())
        lirenza::reportFailure(this, input.error);
}

void TMainForm::CopyButtonClick()
{
    CloseOptionsDrawer();
    HideGuidePages();
    lirenza::BusyCursor busy;
    TextMemo->selectAll();
    const QString text = lirenza::editorText(TextMemo);
    // An empty editor leaves the clipboard's present content in place.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TMainForm::HelpButtonClick()
{
    toggleGuidePage(HelpFrame1, NWCFrame1);
}

void TMainForm::AboutNWCButtonClick()
{
    toggleGuidePage(NWCFrame1, HelpFrame1);
}

// The other page goes first, so the two are never shown together. The drawer is closed only when a
// page is about to appear.
void TMainForm::toggleGuidePage(QWidget *page, QWidget *otherPage)
{
    if (!otherPage->isHidden())
        otherPage->hide();
    if (!page->isHidden()) {
        page->hide();
        return;
    }
    CloseOptionsDrawer();
    page->show();
}

void TMainForm::AboutButtonClick()
{
    TAboutBox box(this);
    box.exec();
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    // The default button: Enter that no control has taken for itself presses Transpose.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Enter on the number pad carries KeypadModifier, which is masked out above, so both keys
        // work. Ctrl+Enter or Shift+Enter goes to QWidget instead.
        TransposeButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
