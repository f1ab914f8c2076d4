// The main window's fixed layout: its settings, then one table per area, each row creating,
// naming and placing a control with its place in the tab order among the controls of its area.
#include "mainform.h"

#include "bevelpanel.h"
#include "bitmaps.h"
#include "buildsettings.h"
#include "colours.h"
#include "fonts.h"
#include "helpframe.h"
#include "memoedit.h"
#include "nwcframe.h"
#include "pictureabovebutton.h"
#include "readablecolours.h"
#include "stepsfield.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

using lirenza::Bold;
using lirenza::courierNew;
using lirenza::Underline;
using Bevel = BevelPanel::Bevel;

constexpr int NoTabStop = -1;
constexpr int OptionsLabelLength = 20;

// Collects the rows' tab orders and chains the focus from them once every control stands.
class TabOrders
{
public:
    void add(QWidget *widget, int tabOrder)
    {
        if (tabOrder != NoTabStop)
            m_rows.push_back({widget, tabOrder});
    }

    // An area's controls by their tab order; an area whose controls carry tab orders of their
    // own stands for them; one that holds nothing to focus is passed over.
    void chain(QWidget *form) const
    {
        std::vector<QWidget *> stops;
        appendStops(form, stops);
        for (std::size_t i = 1; i < stops.size(); ++i)
            QWidget::setTabOrder(stops[i - 1], stops[i]);
    }

private:
    struct Row
    {
        QWidget *widget;
        int tabOrder;
    };

    static bool holdsFocus(const QWidget *widget)
    {
        if (widget->focusPolicy() & Qt::TabFocus)
            return true;
        const auto inside = widget->findChildren<QWidget *>();
        return std::any_of(inside.begin(), inside.end(), [](const QWidget *child) {
            return child->focusPolicy() & Qt::TabFocus;
        });
    }

    void appendStops(const QWidget *area, std::vector<QWidget *> &stops) const
    {
        std::vector<Row> inArea;
        std::copy_if(m_rows.begin(), m_rows.end(), std::back_inserter(inArea),
                     [area](const Row &row) { return row.widget->parentWidget() == area; });
        std::stable_sort(inArea.begin(), inArea.end(),
                         [](const Row &a, const Row &b) { return a.tabOrder < b.tabOrder; });
        for (const Row &row : inArea) {
            const std::size_t before = stops.size();
            appendStops(row.widget, stops);
            if (stops.size() == before && holdsFocus(row.widget))
                stops.push_back(row.widget);
        }
    }

    std::vector<Row> m_rows;
};

QPixmap programIcon()
{
    return lirenza::picture(QStringLiteral(":/pictures/programicon.png"));
}

QIcon aboutButtonPicture()
{
    const QPixmap strip =
        lirenza::bitmapWithTransparentColour(QStringLiteral(":/pictures/aboutbutton.bmp"));
    // Two square cells side by side, counted in the strip's own pixels.
    const int cell = strip.height();
    QPixmap normal = strip.copy(0, 0, cell, cell);
    QPixmap disabled = strip.copy(cell, 0, cell, cell);
    normal.setDevicePixelRatio(strip.devicePixelRatio());
    disabled.setDevicePixelRatio(strip.devicePixelRatio());
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(disabled, QIcon::Disabled);
    return icon;
}

// Keeps the two buttons of a pair exclusive even where group boxes are nested.
void pairRadios(QRadioButton *first, QRadioButton *second)
{
    auto *group = new QButtonGroup(first->parent());
    group->addButton(first);
    group->addButton(second);
    first->setChecked(true);
}

// The makers of the rows: each creates a control in its area, names it and places it.
class Rows
{
public:
    explicit Rows(TabOrders &tabOrders)
        : m_tabOrders(tabOrders)
    { }

    template<typename Widget>
    Widget *place(Widget *widget, const char *name, const QRect &geometry, int tabOrder = NoTabStop)
    {
        widget->setObjectName(QLatin1StringView(name));
        widget->setGeometry(geometry);
        m_tabOrders.add(widget, tabOrder);
        return widget;
    }

    BevelPanel *panel(QWidget *area, const char *name, const QRect &geometry, Bevel bevel,
                      const QColor &colour, int tabOrder)
    {
        return place(new BevelPanel(area, bevel, bevel, colour), name, geometry, tabOrder);
    }

    // A label takes the size of its text, in the window's font unless it has one of its own.
    QLabel *label(QWidget *area, const char *name, const QPoint &position, const QString &text,
                  const std::optional<QFont> &font = std::nullopt)
    {
        auto *label = new QLabel(text, area);
        label->setObjectName(QLatin1StringView(name));
        if (font)
            label->setFont(*font);
        label->move(position);
        label->adjustSize();
        return label;
    }

    QLabel *picture(QWidget *area, const char *name, const QRect &geometry, Qt::Alignment alignment)
    {
        auto *picture = place(new QLabel(area), name, geometry);
        picture->setPixmap(programIcon());
        picture->setAlignment(alignment);
        return picture;
    }

    template<typename Button = QPushButton>
    Button *button(QWidget *area, const char *name, const QRect &geometry, int tabOrder,
                   const QString &caption, const QString &hint)
    {
        auto *button = place(new Button(caption, area), name, geometry, tabOrder);
        button->setToolTip(hint);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(true); // a focused push button takes Enter for itself
        return button;
    }

    QGroupBox *groupBox(QWidget *area, const char *name, const QRect &geometry, int tabOrder,
                        const QString &caption)
    {
        return place(new QGroupBox(caption, area), name, geometry, tabOrder);
    }

    QRadioButton *radio(QWidget *area, const char *name, const QRect &geometry, int tabOrder,
                        const QString &caption, const QString &hint)
    {
        auto *radio = place(new QRadioButton(caption, area), name, geometry, tabOrder);
        radio->setToolTip(hint);
        return radio;
    }

    // A label of fixed size, its lines from the top left.
    QLabel *text(QWidget *area, const char *name, const QRect &geometry, const QString &text)
    {
        auto *label = place(new QLabel(text, area), name, geometry);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }

private:
    TabOrders &m_tabOrders;
};

} // namespace

void TMainForm::createControls()
{
    setWindowTitle(QStringLiteral("| Fenwold | Lirenza | %1 |")
                       .arg(QLatin1StringView(lirenza::build::CaptionVersion)));
    setWindowIcon(lirenza::icon(QStringLiteral(":/pictures/windowicon.png")));
    setFixedSize(792, 469);
    move(210, 120);
    setFont(courierNew(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    TabOrders tabOrders;
    Rows rows(tabOrders);
    const QColor buttonFace = palette().color(QPalette::Button);
    using namespace lirenza::colours;

    // The window's areas, in the order they are created.
    HelpFrame1 = rows.place(new THelpFrame(this), "HelpFrame1", {121, 57, 664, 404}, 5);
    NWCFrame1 = rows.place(new TNWCFrame(this), "NWCFrame1", {121, 57, 664, 404}, 4);
    TopPanel = rows.panel(this, "TopPanel", {0, 0, 792, 49}, Bevel::Lowered, Grey, 0);
    LeftPanel = rows.panel(this, "LeftPanel", {0, 49, 113, 420}, Bevel::Lowered, buttonFace, 1);
    TransposingPanel =
        rows.panel(this, "TransposingPanel", {304, 176, 289, 89}, Bevel::Raised, buttonFace, 3);
    MainPanel = rows.panel(this, "MainPanel", {113, 49, 679, 420}, Bevel::Lowered, Aqua, 2);
    HelpFrame1->hide();
    NWCFrame1->hide();

    // Title strip.
    IconImage = rows.picture(TopPanel, "IconImage", {16, 8, 33, 33}, Qt::AlignCenter);
    IconImage->setAccessibleName(QStringLiteral("Lirenza"));
    NameLabel =
        rows.label(TopPanel, "NameLabel", {56, 8}, tr("Lirenza by Fenwold"), courierNew(13, Bold));
    VersionLabel = rows.label(TopPanel, "VersionLabel", {88, 24},
                              tr("Version %1 - %2")
                                  .arg(QLatin1StringView(lirenza::build::CaptionVersion),
                                       QString::fromUtf8(lirenza::build::MakerWebAddress)),
                              courierNew(9));
    // Their text colour is the scheme's; their ground is grey whatever the scheme.
    lirenza::keepTextReadable(NameLabel, Grey);
    lirenza::keepTextReadable(VersionLabel, Grey);
    AboutButton = rows.button(TopPanel, "AboutButton", {708, 11, 75, 29}, 0, tr("&About"),
                              tr("About Lirenza"));
    AboutButton->setFont(courierNew(13, Bold));
    AboutButton->setIcon(aboutButtonPicture());
    AboutButton->setIconSize({16, 16});

    // Command column.
    OpenButton =
        rows.button(LeftPanel, "OpenButton", {8, 8, 97, 36}, 7, tr("Open file"), tr("Open file"));
    PasteButton =
        rows.button(LeftPanel, "PasteButton", {8, 54, 97, 36}, 0, tr("&Paste from\nclipboard"),
                    tr("Clear textbox and paste from clipboard"));
    CopyButton = rows.button(LeftPanel, "CopyButton", {8, 101, 97, 36}, 1,
                             tr("&Copy to\nclipboard"), tr("Copy chords to clipboard"));
    UndoButton = rows.button(LeftPanel, "UndoButton", {8, 148, 97, 36}, 2, tr("Undo"),
                             tr("Undo the last changes"));
    UndoButton->setEnabled(false);
    OptionsButton = rows.button(LeftPanel, "OptionsButton", {8, 196, 97, 36}, 3,
                                closedDrawerCaption(), tr("Options"));
    AboutNWCButton =
        rows.button(LeftPanel, "AboutNWCButton", {8, 244, 97, 36}, 4, tr("Chords\nand &NWC"),
                    tr("About writing chords in NoteWorthy Composer"));
    HelpButton = rows.button(LeftPanel, "HelpButton", {8, 290, 97, 36}, 5, tr("&Help"),
                             tr("I need some assistance"));
    TransposeButton =
        rows.button<PictureAboveButton>(LeftPanel, "TransposeButton", {8, 338, 97, 75}, 6,
                                        tr("&Transpose"), tr("Transpose chords"));
    TransposeButton->setFont(courierNew(13, Bold));
    TransposeButton->setIcon(
        lirenza::bitmapWithTransparentColour(QStringLiteral(":/pictures/transposebutton.bmp")));
    TransposeButton->setIconSize({32, 32});
    TransposeButton->setDefault(true);

    // Editor area.
    TextMemo = rows.place(new MemoEdit(MainPanel), "TextMemo", {8, 8, 663, 404}, 1);
    TextMemo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    TextMemo->setLineWidth(1);
    TextMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    TextMemo->setTabChangesFocus(true);
    TextMemo->setFont(courierNew(16, Bold));
    QPalette colours = TextMemo->palette();
    colours.setColor(QPalette::Text, Black);
    TextMemo->setPalette(colours);
    // Black text needs the light ground the layout assumes, whatever the scheme.
    lirenza::keepGroundLight(TextMemo, QPalette::Base);
    TextMemo->setAccessibleName(tr("Chord text"));
    OptionsPanel = rows.panel(MainPanel, "OptionsPanel", {DrawerClosedLeft, 2, 177, 418},
                              Bevel::Raised, buttonFace, 0);
    OptionsPanel->raise();

    // Options drawer. Padded to the label's 20 characters with non-breaking spaces, so that
    // the underline runs under them as well.
    OptionsLabel = rows.place(
        new QLabel(tr("Options:").leftJustified(OptionsLabelLength, QChar::Nbsp), OptionsPanel),
        "OptionsLabel", {8, 8, 160, 16});
    OptionsLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    OptionsLabel->setFont(courierNew(13, Bold | Underline));
    OptionsLabel->setAccessibleName(tr("Options:"));

    SharpFlatGroupBox =
        rows.groupBox(OptionsPanel, "SharpFlatGroupBox", {8, 32, 161, 129}, 0, tr("Sharp/Flat"));
    SharpRadio = rows.radio(SharpFlatGroupBox, "SharpRadio", {16, 24, 113, 17}, 0, tr("&Sharp (#)"),
                            tr("Mainly use sharps (#)"));
    FlatRadio = rows.radio(SharpFlatGroupBox, "FlatRadio", {16, 40, 113, 17}, 1, tr("&Flat (b)"),
                           tr("Mainly use flats (b)"));
    pairRadios(SharpRadio, FlatRadio);
    Label3 = rows.text(SharpFlatGroupBox, "Label3", {8, 64, 140, 56},
                       //: Four lines of at most 20 characters.
                       tr("Select this option\nif you want the\ntransposer to use\n"
                          "mainly sharps/flats."));

    HideButton =
        rows.button(OptionsPanel, "HideButton", {48, 386, 123, 25}, 1, tr("<<< Hide options"), {});

    TransposingGroupBox =
        rows.groupBox(OptionsPanel, "TransposingGroupBox", {8, 168, 161, 209}, 2, tr("Transpose"));
    UpRadio = rows.radio(TransposingGroupBox, "UpRadio", {16, 24, 113, 17}, 0, tr("&Upwards"),
                         tr("Transpose upwards"));
    DownRadio = rows.radio(TransposingGroupBox, "DownRadio", {16, 40, 113, 17}, 1,
                           tr("&Downwards "), tr("Transpose downwards"));
    pairRadios(UpRadio, DownRadio);
    Label4 = rows.text(TransposingGroupBox, "Label4", {16, 72, 112, 28},
                       tr("Transpose by how\nmany semitones:"));
    Steps = rows.place(new StepsField(TransposingGroupBox), "Steps", {16, 104, 49, 28}, 2);
    Steps->setFont(courierNew(16));
    Steps->setAccessibleName(tr("Transpose by how many semitones"));
    Label4->setBuddy(Steps);

    BGroupBox = rows.groupBox(TransposingGroupBox, "BGroupBox", {16, 144, 113, 47}, 3, tr("Use:"));
    // Else announced under the title of the group box around it.
    BGroupBox->setAccessibleName(tr("Use:"));
    BRadio = rows.radio(BGroupBox, "BRadio", {16, 21, 33, 17}, 0, QStringLiteral("B"), {});
    HRadio = rows.radio(BGroupBox, "HRadio", {56, 21, 33, 17}, 1, QStringLiteral("H"), {});
    pairRadios(BRadio, HRadio);

    // The notice.
    Image = rows.picture(TransposingPanel, "Image", {32, 27, 33, 33}, Qt::AlignLeft | Qt::AlignTop);
    Image->setAccessibleName(tr("Transposing"));
    Label1 =
        rows.label(TransposingPanel, "Label1", {88, 24}, tr("Transposing"), courierNew(16, Bold));
    Label2 = rows.label(TransposingPanel, "Label2", {88, 48}, tr("Please wait..."));

    // Components without a place on screen.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1500);
    OpenDialog = new OpenFileDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));

    tabOrders.chain(this);
}
