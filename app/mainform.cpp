#include "mainform.h"

#include "aboutbox.h"
#include "bevelpanel.h"
#include "bitmaps.h"
#include "buildsettings.h"
#include "busycursor.h"
#include "editortext.h"
#include "failure.h"
#include "fonts.h"
#include "helpframe.h"
#include "nwcframe.h"
#include "pastedtext.h"
#include "picturebutton.h"
#include "stepsfield.h"
#include "textfile.h"
#include "transposer.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QClipboard>
#include <QCompleter>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

const QString OpenCaption = QStringLiteral("&Options >>>");
const QString CloseCaption = QStringLiteral("&Options <<<");
const QColor Grey(128, 128, 128);
const QColor Aqua(0, 255, 255);

// Each entry shows its first part and lists the files of its last: "*.*" would miss names
// without a dot here.
const QStringList OpenFilters {
    QStringLiteral("Text (*.txt) (*.txt)"),
    QStringLiteral("TAB file (*.tab) (*.tab)"),
    QStringLiteral("Other (*.*) (*)"),
};

// The dialog reports the entry it shows, without the pattern that follows.
QString openFilterShownAs(const QString &shown)
{
    for (const QString &filter : OpenFilters) {
        if (filter.startsWith(shown + QLatin1String(" (")))
            return filter;
    }
    return OpenFilters.first();
}

QString accessibleCaption(QString caption)
{
    return caption.remove(QLatin1Char('&')).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
}

template<typename Button>
Button *makeButton(QWidget *parent, const QRect &geometry, const QString &caption,
                   const QString &hint)
{
    auto *button = new Button(caption, parent);
    button->setGeometry(geometry);
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(accessibleCaption(caption));
    button->setAutoDefault(true); // a focused push button takes Enter for itself
    return button;
}

QRadioButton *makeRadio(QWidget *parent, const QRect &geometry, const QString &caption,
                        const QString &hint)
{
    auto *radio = new QRadioButton(caption, parent);
    radio->setGeometry(geometry);
    radio->setToolTip(hint);
    radio->setAccessibleName(accessibleCaption(caption));
    return radio;
}

QLabel *makeLabel(QWidget *parent, const QPoint &position, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->move(position);
    label->adjustSize();
    return label;
}

QGroupBox *makeGroupBox(QWidget *parent, const QRect &geometry, const QString &caption)
{
    auto *box = new QGroupBox(caption, parent);
    box->setGeometry(geometry);
    return box;
}

// Keeps the two buttons of a pair exclusive even where group boxes are nested.
void pairRadios(QRadioButton *first, QRadioButton *second)
{
    auto *group = new QButtonGroup(first->parent());
    group->addButton(first);
    group->addButton(second);
    first->setChecked(true);
}

QPixmap programIcon()
{
    return QPixmap(QStringLiteral(":/pictures/programicon.png"));
}

QIcon aboutButtonPicture()
{
    const QPixmap strip =
        lirenza::bitmapWithTransparentColour(QStringLiteral(":/pictures/aboutbutton.bmp"));
    QIcon icon;
    icon.addPixmap(strip.copy(0, 0, 16, 16), QIcon::Normal);
    icon.addPixmap(strip.copy(16, 0, 16, 16), QIcon::Disabled);
    return icon;
}

} // namespace

TMainForm::TMainForm(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("| Fenwold | Lirenza | 1.1 |"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/windowicon.png")));
    setFixedSize(792, 469);
    move(210, 120);
    setFont(lirenza::courierNew(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    createAreas();
    createTitleStrip();
    createCommandColumn();
    createEditorArea();
    createOptionsDrawer();
    createNotice();
    createComponents();
    connectCommands();
    setFocusOrder();
    nameObjects();
    FormCreate();
    TransposeButton->setFocus();
}

TMainForm::~TMainForm() = default;

void TMainForm::createAreas()
{
    const QColor buttonFace = palette().color(QPalette::Button);
    HelpFrame1 = new THelpFrame(this);
    HelpFrame1->setGeometry(121, 57, 664, 404);
    HelpFrame1->hide();
    NWCFrame1 = new TNWCFrame(this);
    NWCFrame1->setGeometry(121, 57, 664, 404);
    NWCFrame1->hide();

    using Bevel = BevelPanel::Bevel;
    TopPanel = new BevelPanel(this, Bevel::Lowered, Bevel::Lowered, Grey);
    TopPanel->setGeometry(0, 0, 792, 49);
    LeftPanel = new BevelPanel(this, Bevel::Lowered, Bevel::Lowered, buttonFace);
    LeftPanel->setGeometry(0, 49, 113, 420);
    TransposingPanel = new BevelPanel(this, Bevel::Raised, Bevel::Raised, buttonFace);
    TransposingPanel->setGeometry(304, 176, 289, 89);
    MainPanel = new BevelPanel(this, Bevel::Lowered, Bevel::Lowered, Aqua);
    MainPanel->setGeometry(113, 49, 679, 420);
}

void TMainForm::createTitleStrip()
{
    IconImage = new QLabel(TopPanel);
    IconImage->setGeometry(16, 8, 33, 33);
    IconImage->setPixmap(programIcon());
    IconImage->setAlignment(Qt::AlignCenter);
    IconImage->setAccessibleName(QStringLiteral("Lirenza"));

    NameLabel = makeLabel(TopPanel, {56, 8}, QStringLiteral("Lirenza by Fenwold"));
    NameLabel->setFont(lirenza::courierNew(13, true));
    NameLabel->adjustSize();
    VersionLabel = makeLabel(TopPanel, {88, 24},
                             QStringLiteral("Version 1.1 - ")
                                 + QString::fromUtf8(lirenza::build::MakerWebAddress));
    VersionLabel->setFont(lirenza::courierNew(9));
    VersionLabel->adjustSize();

    AboutButton = makeButton<QPushButton>(TopPanel, {708, 11, 75, 29}, QStringLiteral("&About"),
                                          QStringLiteral("About Lirenza"));
    AboutButton->setFont(lirenza::courierNew(13, true));
    AboutButton->setIcon(aboutButtonPicture());
    AboutButton->setIconSize({16, 16});
}

void TMainForm::createCommandColumn()
{
    auto command = [this](int top, int height, const QString &caption, const QString &hint) {
        return makeButton<QPushButton>(LeftPanel, {8, top, 97, height}, caption, hint);
    };
    OpenButton = command(8, 36, QStringLiteral("Open file"), QStringLiteral("Open file"));
    PasteButton = command(54, 36, QStringLiteral("&Paste from\nclipboard"),
                          QStringLiteral("Clear textbox and paste from clipboard"));
    CopyButton = command(101, 36, QStringLiteral("&Copy to\nclipboard"),
                         QStringLiteral("Copy chords to clipboard"));
    UndoButton = command(148, 36, QStringLiteral("Undo"), QStringLiteral("Undo the last changes"));
    UndoButton->setEnabled(false);
    OptionsButton = command(196, 36, OpenCaption, QStringLiteral("Options"));
    AboutNWCButton = command(244, 36, QStringLiteral("Chords\nand &NWC"),
                             QStringLiteral("About writing chords in NoteWorthy Composer"));
    HelpButton =
        command(290, 36, QStringLiteral("&Help"), QStringLiteral("I need some assistance"));

    TransposeButton =
        makeButton<PictureAboveButton>(LeftPanel, {8, 338, 97, 75}, QStringLiteral("&Transpose"),
                                       QStringLiteral("Transpose chords"));
    TransposeButton->setFont(lirenza::courierNew(13, true));
    TransposeButton->setIcon(
        lirenza::bitmapWithTransparentColour(QStringLiteral(":/pictures/transposebutton.bmp")));
    TransposeButton->setIconSize({32, 32});
    TransposeButton->setDefault(true);
}

void TMainForm::createEditorArea()
{
    TextMemo = new QPlainTextEdit(MainPanel);
    TextMemo->setGeometry(8, 8, 663, 404);
    TextMemo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    TextMemo->setLineWidth(1);
    TextMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    TextMemo->setTabChangesFocus(true);
    TextMemo->setFont(lirenza::courierNew(16, true));
    QPalette colours = TextMemo->palette();
    colours.setColor(QPalette::Text, Qt::black);
    TextMemo->setPalette(colours);
    TextMemo->setAccessibleName(QStringLiteral("Chord text"));

    using Bevel = BevelPanel::Bevel;
    OptionsPanel =
        new BevelPanel(MainPanel, Bevel::Raised, Bevel::Raised, palette().color(QPalette::Button));
    OptionsPanel->setGeometry(DrawerClosedLeft, 2, 177, 418);
    OptionsPanel->raise();
}

void TMainForm::createOptionsDrawer()
{
    // Non-breaking spaces, so that the underline runs under them as well.
    OptionsLabel = new QLabel(QStringLiteral("Options:") + QString(12, QChar::Nbsp), OptionsPanel);
    OptionsLabel->setGeometry(8, 8, 160, 16);
    OptionsLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont heading = lirenza::courierNew(13, true);
    heading.setUnderline(true);
    OptionsLabel->setFont(heading);
    OptionsLabel->setAccessibleName(QStringLiteral("Options:"));

    SharpFlatGroupBox = makeGroupBox(OptionsPanel, {8, 32, 161, 129}, QStringLiteral("Sharp/Flat"));
    SharpRadio = makeRadio(SharpFlatGroupBox, {16, 24, 113, 17}, QStringLiteral("&Sharp (#)"),
                           QStringLiteral("Mainly use sharps (#)"));
    FlatRadio = makeRadio(SharpFlatGroupBox, {16, 40, 113, 17}, QStringLiteral("&Flat (b)"),
                          QStringLiteral("Mainly use flats (b)"));
    pairRadios(SharpRadio, FlatRadio);
    Label3 = new QLabel(QStringLiteral("Select this option\nif you want the\ntransposer to use\n"
                                       "mainly sharps/flats."),
                        SharpFlatGroupBox);
    Label3->setGeometry(8, 64, 140, 56);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    HideButton = makeButton<QPushButton>(OptionsPanel, {48, 386, 123, 25},
                                         QStringLiteral("<<< Hide options"), {});

    TransposingGroupBox =
        makeGroupBox(OptionsPanel, {8, 168, 161, 209}, QStringLiteral("Transpose"));
    UpRadio = makeRadio(TransposingGroupBox, {16, 24, 113, 17}, QStringLiteral("&Upwards"),
                        QStringLiteral("Transpose upwards"));
    DownRadio = makeRadio(TransposingGroupBox, {16, 40, 113, 17}, QStringLiteral("&Downwards "),
                          QStringLiteral("Transpose downwards"));
    pairRadios(UpRadio, DownRadio);
    Label4 = new QLabel(QStringLiteral("Transpose by how\nmany semitones:"), TransposingGroupBox);
    Label4->setGeometry(16, 72, 112, 28);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Steps = new StepsField(TransposingGroupBox);
    Steps->setGeometry(16, 104, 49, 28);
    Steps->setFont(lirenza::courierNew(16));
    Steps->setAccessibleName(QStringLiteral("Transpose by how many semitones"));
    Label4->setBuddy(Steps);

    BGroupBox = makeGroupBox(TransposingGroupBox, {16, 144, 113, 47}, QStringLiteral("Use:"));
    BRadio = makeRadio(BGroupBox, {16, 21, 33, 17}, QStringLiteral("B"), {});
    HRadio = makeRadio(BGroupBox, {56, 21, 33, 17}, QStringLiteral("H"), {});
    pairRadios(BRadio, HRadio);
}

void TMainForm::createNotice()
{
    Image = new QLabel(TransposingPanel);
    Image->setGeometry(32, 27, 33, 33);
    Image->setPixmap(programIcon());
    Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1 = makeLabel(TransposingPanel, {88, 24}, QStringLiteral("Transposing"));
    Label1->setFont(lirenza::courierNew(16, true));
    Label1->adjustSize();
    Label2 = makeLabel(TransposingPanel, {88, 48}, QStringLiteral("Please wait..."));
}

void TMainForm::createComponents()
{
    Timer1 = new QTimer(this);
    Timer1->setInterval(1500);

    OpenDialog = new QFileDialog(this);
    OpenDialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog->setFileMode(QFileDialog::AnyFile); // a typed name of a missing file is accepted
    OpenDialog->setNameFilters(OpenFilters);
    m_openedFilter = OpenFilters.first();
    OpenDialog->setSizeGripEnabled(true);
}

void TMainForm::connectCommands()
{
    connect(OpenButton, &QPushButton::clicked, this, &TMainForm::OpenButtonClick);
    connect(PasteButton, &QPushButton::clicked, this, &TMainForm::PasteButtonClick);
    connect(CopyButton, &QPushButton::clicked, this, &TMainForm::CopyButtonClick);
    connect(UndoButton, &QPushButton::clicked, this, &TMainForm::UndoButtonClick);
    connect(OptionsButton, &QPushButton::clicked, this, &TMainForm::OptionsButtonClick);
    connect(HideButton, &QPushButton::clicked, this, &TMainForm::OptionsButtonClick);
    connect(AboutNWCButton, &QPushButton::clicked, this, &TMainForm::AboutNWCButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, &TMainForm::HelpButtonClick);
    connect(TransposeButton, &QPushButton::clicked, this, &TMainForm::TransposeButtonClick);
    connect(AboutButton, &QPushButton::clicked, this, &TMainForm::AboutButtonClick);
    connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
}

void TMainForm::setFocusOrder()
{
    const QWidget *chain[] = {
        AboutButton,    PasteButton, CopyButton,      UndoButton, OptionsButton,
        AboutNWCButton, HelpButton,  TransposeButton, OpenButton, SharpRadio,
        FlatRadio,      HideButton,  UpRadio,         DownRadio,  Steps,
        BRadio,         HRadio,      TextMemo,        NWCFrame1,  HelpFrame1,
    };
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(const_cast<QWidget *>(chain[i - 1]), const_cast<QWidget *>(chain[i]));
}

void TMainForm::nameObjects()
{
    // Each object carries its name, for tests and tools that look objects up.
    const std::pair<QObject *, const char *> objects[] = {
        {HelpFrame1, "HelpFrame1"},
        {NWCFrame1, "NWCFrame1"},
        {TopPanel, "TopPanel"},
        {LeftPanel, "LeftPanel"},
        {TransposingPanel, "TransposingPanel"},
        {MainPanel, "MainPanel"},
        {IconImage, "IconImage"},
        {NameLabel, "NameLabel"},
        {VersionLabel, "VersionLabel"},
        {AboutButton, "AboutButton"},
        {OpenButton, "OpenButton"},
        {PasteButton, "PasteButton"},
        {CopyButton, "CopyButton"},
        {UndoButton, "UndoButton"},
        {OptionsButton, "OptionsButton"},
        {AboutNWCButton, "AboutNWCButton"},
        {HelpButton, "HelpButton"},
        {TransposeButton, "TransposeButton"},
        {OptionsPanel, "OptionsPanel"},
        {TextMemo, "TextMemo"},
        {OptionsLabel, "OptionsLabel"},
        {SharpFlatGroupBox, "SharpFlatGroupBox"},
        {SharpRadio, "SharpRadio"},
        {FlatRadio, "FlatRadio"},
        {Label3, "Label3"},
        {HideButton, "HideButton"},
        {TransposingGroupBox, "TransposingGroupBox"},
        {UpRadio, "UpRadio"},
        {DownRadio, "DownRadio"},
        {Label4, "Label4"},
        {Steps, "Steps"},
        {BGroupBox, "BGroupBox"},
        {BRadio, "BRadio"},
        {HRadio, "HRadio"},
        {Image, "Image"},
        {Label1, "Label1"},
        {Label2, "Label2"},
        {Timer1, "Timer1"},
        {OpenDialog, "OpenDialog"},
    };
    for (const auto &[object, name] : objects)
        object->setObjectName(QLatin1StringView(name));
}

void TMainForm::FormCreate()
{
    HelpFrame1->raise();
    NWCFrame1->raise();
    TransposingPanel->lower();
}

bool TMainForm::drawerOpen() const
{
    return OptionsPanel->x() == DrawerOpenLeft;
}

void TMainForm::moveDrawer(int left)
{
    const QRect before = OptionsPanel->geometry();
    OptionsPanel->move(left, OptionsPanel->y());
    // Drawn now, so that every position is seen: the slide runs within one command.
    MainPanel->repaint(before.united(OptionsPanel->geometry()));
}

void TMainForm::slideDrawer(int from, int to, bool captionEachStep)
{
    const int step = from < to ? 1 : -1;
    for (int left = from;; left += step) {
        moveDrawer(left);
        if (captionEachStep && OptionsButton->text() != OpenCaption) {
            OptionsButton->setText(OpenCaption);
            OptionsButton->repaint();
        }
        if (left == to)
            break;
    }
}

void TMainForm::OptionsButtonClick()
{
    HideGuidePages();
    if (OptionsButton->text() == OpenCaption) {
        slideDrawer(DrawerClosedLeft, DrawerOpenLeft, false);
        OptionsButton->setText(CloseCaption);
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
    if (lirenza::editorText(TextMemo).isEmpty()) {
        lirenza::showWarning(this, QStringLiteral("No chords inserted!"));
        return;
    }
    TransposingPanel->raise();
    TransposingPanel->repaint();
    {
        lirenza::BusyCursor busy;
        UndoText = lirenza::editorText(TextMemo);
    }

    const auto count = StepsField::parseInteger(Steps->text());
    if (!count) {
        TransposingPanel->lower();
        lirenza::reportFailure(
            this, QStringLiteral("'%1' is not a valid integer value").arg(Steps->text()));
        return;
    }
    // A count typed and sent by keyboard has not been corrected by the field yet.
    const int semitones = std::clamp(*count, StepsField::Minimum, StepsField::Maximum);
    if (semitones != *count)
        Steps->setText(QString::number(semitones));

    lirenza::BusyCursor busy;
    lirenza::TransposeOptions options;
    options.Up = UpRadio->isChecked();
    options.Semitones = semitones;
    options.UseSharps = SharpRadio->isChecked();
    options.UseB = BRadio->isChecked();
    const QByteArray text = UndoText.toUtf8();
    ResultText = QString::fromStdString(lirenza::TransposeText(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())), options));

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
    Timer1->stop();
}

void TMainForm::UndoButtonClick()
{
    lirenza::BusyCursor busy;
    TextMemo->clear();
    lirenza::setEditorText(TextMemo, UndoText);
    UndoButton->setEnabled(false);
}

void TMainForm::OpenButtonClick()
{
    CloseOptionsDrawer();
    HideGuidePages();
    // Each run starts from the last confirmed file and filter entry; a cancelled run leaves them.
    OpenDialog->selectNameFilter(m_openedFilter);
    if (!m_openedPath.isEmpty())
        OpenDialog->selectFile(m_openedPath);
    const int result = OpenDialog->exec();
    // A completion list still open when a typed name is confirmed would outlive the dialog and
    // keep the keyboard.
    for (QCompleter *completer : OpenDialog->findChildren<QCompleter *>())
        completer->popup()->hide();
    if (result != QDialog::Accepted)
        return;
    m_openedPath = OpenDialog->selectedFiles().value(0);
    m_openedFilter = openFilterShownAs(OpenDialog->selectedNameFilter());
    replaceEditorText([this] { return lirenza::loadTextFile(m_openedPath); });
}

void TMainForm::PasteButtonClick()
{
    CloseOptionsDrawer();
    HideGuidePages();
    // The clipboard's text rather than QPlainTextEdit::paste(), which can crash once the
    // program that owned the clipboard has gone.
    replaceEditorText([] { return lirenza::pastedText(QGuiApplication::clipboard()->text()); });
}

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
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void TMainForm::HelpButtonClick()
{
    if (!NWCFrame1->isHidden())
        NWCFrame1->hide();
    if (!HelpFrame1->isHidden()) {
        HelpFrame1->hide();
        return;
    }
    CloseOptionsDrawer();
    HelpFrame1->show();
}

void TMainForm::AboutNWCButtonClick()
{
    if (!HelpFrame1->isHidden())
        HelpFrame1->hide();
    if (!NWCFrame1->isHidden()) {
        NWCFrame1->hide();
        return;
    }
    CloseOptionsDrawer();
    NWCFrame1->show();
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
        TransposeButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
