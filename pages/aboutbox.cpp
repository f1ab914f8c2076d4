/*
 * Lays out a small fixed-size dialog by absolute coordinates: two nested panels, an animated
 * picture, labels, clickable links and an OK button. The constructor runs the create methods so
 * that parents exist before their children, then connects the signals and starts the animation.
 * The file-local label and link helpers make the text elements, so font, format and size are
 * settled in one place. Clicks on the links or the wordmark end in openLink, which hands the
 * address to the desktop.
 */
#include "aboutbox.h"

#include "animatedpicture.h"
#include "bevelpanel.h"
#include "bitmaps.h"
#include "buildsettings.h"
#include "clicklabel.h"
#include "colours.h"
#include "fonts.h"
#include "readablecolours.h"
#include "screenplacement.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

namespace {

using lirenza::Bold;
using lirenza::Italic;
using lirenza::Underline;

// MS Sans Serif and Modern are the box's text faces.
QFont sansFont(int pixels, int style = lirenza::Regular)
{
    return lirenza::font(lirenza::Face::MsSansSerif, pixels, style);
}

// Makes a label owned by its Qt parent. The type parameter lets link and the wordmark get a
// ClickLabel with the same setup.
template<typename Label = QLabel>
Label *label(QWidget *parent, const char *name, QPoint at, const QString &text,
             const QFont &font = sansFont(11))
{
    auto *result = new Label(text, parent);
    result->setObjectName(QLatin1String(name));
    // Plain text: an ampersand is shown as it is, never taken as a shortcut marker.
    result->setTextFormat(Qt::PlainText);
    // The font comes before adjustSize, which measures the text in it; the other way round the
    // label would keep the size of the default font.
    result->setFont(font);
    result->move(at);
    result->adjustSize();
    return result;
}

ClickLabel *link(QWidget *parent, const char *name, QPoint at, const QString &text,
                 const QString &tip)
{
    auto *result = label<ClickLabel>(parent, name, at, text, sansFont(11, Bold | Underline));
    // Blue as links are, lighter where the scheme's face is too dark for blue to be read on it.
    QPalette blue = result->palette();
    // The colour is worked out once, against the window colour the label has at this moment.
    blue.setColor(QPalette::WindowText,
                  lirenza::readableOn(lirenza::colours::LinkBlue, blue.color(QPalette::Window)));
    result->setPalette(blue);
    result->setCursor(Qt::PointingHandCursor);
    result->setToolTip(tip);
    return result;
}

// The OK button's green check mark, drawn here so that no icon theme can swap it.
QIcon checkMarkIcon()
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so it is cleared before the stroke is painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(lirenza::colours::CheckGreen, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The 2.5 pixel pen reaches 1.25 beyond the points, so the stroke spans about 1.25 to 14.75
    // across and 2.25 to 13.75 down, inside the 16 by 16 picture.
    painter.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.0, 12.5), QPointF(13.5, 3.5)}));
    return QIcon(pixmap);
}

// Build settings are read as UTF-8, so names with letters outside ASCII come out whole.
QString setting(const char *value)
{
    return QString::fromUtf8(value);
}

// The desktop's handler gets the link; when there is none the box says nothing and stays open.
void openLink(const QString &target)
{
    QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode));
}

} // namespace

TAboutBox::TAboutBox(QWidget *owner)
    : QDialog(owner,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About..."));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/abouticon.png")));
    // Widgets without a font of their own, such as the OK button, inherit this one.
    setFont(sansFont(11));
    setFixedSize(257, 336);
    // Order matters: createHead and createLines put their widgets on the panels made here, and
    // connectHandlers needs the widgets from all the steps before it.
    createPanels();
    createHead();
    createLines();
    createOkButton();
    connectHandlers();
    lirenza::centreOnScreen(this, owner);
    VrAnimate1->setRunning(true);
}

TAboutBox::~TAboutBox()
{
    // The child widgets are deleted after this body, in the base class destructors, so the pointer
    // is still valid here.
    VrAnimate1->setRunning(false);
}

void TAboutBox::createPanels()
{
    using Bevel = BevelPanel::Bevel;
    MainPanel = new BevelPanel(this, Bevel::Lowered, Bevel::Lowered, {}, 2);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setGeometry(16, 8, 225, 273);
    // A child of MainPanel, so its place counts from there: (16, 16) in the panel is (32, 24) in
    // the dialog.
    ImagePanel = new BevelPanel(MainPanel, Bevel::Lowered, Bevel::Lowered, {}, 2);
    ImagePanel->setObjectName(QStringLiteral("ImagePanel"));
    ImagePanel->setGeometry(16, 16, 73, 73);
}

void TAboutBox::createHead()
{
    VrAnimate1 = new AnimatedPicture(ImagePanel);
    VrAnimate1->setObjectName(QStringLiteral("VrAnimate1"));
    VrAnimate1->setAccessibleName(tr("Turning cogwheels"));
    // Leaves 4 pixels on every side of the 73 pixel panel: 4 + 65 + 4.
    VrAnimate1->setGeometry(4, 4, 65, 65);
    VrAnimate1->setSheet(lirenza::picture(QStringLiteral(":/pictures/cogwheels.bmp")));
    VrAnimate1->setFrameGrid(6, 1);
    VrAnimate1->setInterval(150);
    VrAnimate1->setLooping(true);
    VrAnimate1->setColour(palette().color(QPalette::Window));
    VrAnimate1->setCursor(Qt::PointingHandCursor);

    Image1 = label<ClickLabel>(MainPanel, "Image1", {104, 14}, QString());
    Image1->setPixmap(
        lirenza::bitmapWithTransparentColour(QStringLiteral(":/pictures/wordmark.bmp")));
    // The helper sized the label for an empty text; it has to be measured again now that it holds
    // a picture.
    Image1->adjustSize();
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(tr("Visit website"));
    Image1->setAccessibleName(QStringLiteral("Fenwold"));

    AndLabel = label(MainPanel, "AndLabel", {144, 48}, QStringLiteral("&"),
                     lirenza::font(lirenza::Face::LucidaConsole, 16, Bold | Italic));
    Label5 = label(MainPanel, "Label5", {96, 64}, setting(lirenza::build::AuthorName),
                   sansFont(16, Italic));
}

void TAboutBox::createLines()
{
    using namespace lirenza::build;
    const QFont bold = sansFont(11, Bold);
    ProductName = label(MainPanel, "ProductName", {16, 104}, tr("Product Name: "));
    Label1 = label(MainPanel, "Label1", {96, 104}, QStringLiteral("Lirenza"), bold);
    Version = label(MainPanel, "Version", {16, 128}, tr("Version:"));
    // The name is qualified in full because a plain Version here would find the member label,
    // which hides the build setting despite the using directive.
    Label2 =
        label(MainPanel, "Label2", {64, 128}, QString::fromLatin1(lirenza::build::Version), bold);
    Copyright = label(MainPanel, "Copyright", {16, 152}, tr("Copyright:"));
    Label3 = label(MainPanel, "Label3", {72, 152},
                   QStringLiteral("Fenwold & ") + setting(AuthorShortName), bold);
    Comments = label(MainPanel, "Comments", {16, 178}, tr("Comments:"));
    Email = label(MainPanel, "Email", {16, 205}, tr("E-mail: "));
    // The address shown and the one opened are separate settings: EmailAddressClick uses
    // AuthorMailAddress, so a change of address may concern both.
    EmailAddress = link(MainPanel, "EmailAddress", {53, 205}, setting(AuthorShownMailAddress),
                        tr("Send me an email"));
    Homepage = label(MainPanel, "Homepage", {16, 233}, tr("Website:"));
    httpAddress =
        link(MainPanel, "httpAddress", {65, 233}, setting(MakerWebAddress), tr("Visit website"));
}

void TAboutBox::createOkButton()
{
    OK = new QPushButton(checkMarkIcon(), QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(92, 296, 75, 25);
    // As the default button it answers Enter when no other button has the focus.
    OK->setDefault(true);
    OK->setCursor(Qt::PointingHandCursor);
}

void TAboutBox::connectHandlers()
{
    connect(VrAnimate1, &AnimatedPicture::clicked, this, &TAboutBox::VrAnimate1Click);
    connect(EmailAddress, &ClickLabel::clicked, this, &TAboutBox::EmailAddressClick);
    connect(httpAddress, &ClickLabel::clicked, this, &TAboutBox::httpAddressClick);
    // The wordmark shares the handler of the web link, so both open the same address.
    connect(Image1, &ClickLabel::clicked, this, &TAboutBox::httpAddressClick);
    connect(OK, &QPushButton::clicked, this, &TAboutBox::OKClick);
}

// Toggles the animation by its present state. The tool tip names what the next click will do, so
// it reads "Play" once the picture has stopped.
void TAboutBox::VrAnimate1Click()
{
    if (VrAnimate1->isRunning()) {
        VrAnimate1->setRunning(false);
        VrAnimate1->setToolTip(tr("Play"));
    } else {
        VrAnimate1->setRunning(true);
        VrAnimate1->setToolTip(tr("Stop"));
    }
}

void TAboutBox::EmailAddressClick()
{
    openLink(QStringLiteral("mailto:") + setting(lirenza::build::AuthorMailAddress));
}

void TAboutBox::httpAddressClick()
{
    openLink(setting(lirenza::build::MakerWebAddress));
}

void TAboutBox::OKClick()
{
    // Closes the dialog with the result Accepted.
    accept();
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // There is no cancel button, so Escape leaves the box open; the title bar still closes it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    // Other keys need the base class: it is what turns Enter into a click on the default button.
    QDialog::keyPressEvent(event);
}
