#include "aboutbox.h"

#include "animatedpicture.h"
#include "bitmaps.h"
#include "buildsettings.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QUrl>
#include <qdrawutil.h>

namespace {

// A panel whose outer and inner bevels are both sunken, two pixels each.
class SunkenPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), true, 4);
    }
};

// A label that reports a left click, for the picture and the two links.
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressed = event->button() == Qt::LeftButton;
        QLabel::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool click = m_pressed && event->button() == Qt::LeftButton
            && rect().contains(event->position().toPoint());
        m_pressed = false;
        if (click)
            emit clicked();
        QLabel::mouseReleaseEvent(event);
    }

private:
    bool m_pressed = false;
};

enum FontStyle { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// The box's faces stand in for MS Sans Serif, Lucida Console and Modern.
QFont sansFont(int pixels, int style = Regular)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    font.setUnderline(style & Underline);
    return font;
}

QFont monospaceFont(int pixels, int style = Regular)
{
    QFont font = sansFont(pixels, style);
    font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QLabel *label(QWidget *parent, int x, int y, const QString &text, int style = Regular)
{
    auto *result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    if (style != Regular)
        result->setFont(sansFont(11, style));
    result->move(x, y);
    result->adjustSize();
    return result;
}

ClickLabel *linkLabel(QWidget *parent, int x, int y, const QString &text, const QString &tip)
{
    auto *result = new ClickLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    result->setFont(sansFont(11, Bold | Underline));
    QPalette blue = result->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    result->setPalette(blue);
    result->setCursor(Qt::PointingHandCursor);
    result->setToolTip(tip);
    result->move(x, y);
    result->adjustSize();
    return result;
}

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
    setWindowTitle(QStringLiteral("About..."));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/abouticon.png")));
    setFont(sansFont(11));
    setFixedSize(257, 336);
    createPanels();
    createHead();
    createLines();
    createOkButton();
    for (QWidget *child : findChildren<QWidget *>()) {
        if (child != OK)
            child->setFocusPolicy(Qt::NoFocus);
    }
    connectHandlers();
    placeAtScreenCentre(owner);
    VrAnimate1->setRunning(true);
}

TAboutBox::~TAboutBox()
{
    VrAnimate1->setRunning(false);
}

void TAboutBox::createPanels()
{
    MainPanel = new SunkenPanel(this);
    MainPanel->setGeometry(16, 8, 225, 273);
    ImagePanel = new SunkenPanel(MainPanel);
    ImagePanel->setGeometry(16, 16, 73, 73);
}

void TAboutBox::createHead()
{
    VrAnimate1 = new AnimatedPicture(ImagePanel);
    VrAnimate1->setGeometry(4, 4, 65, 65);
    VrAnimate1->setSheet(QPixmap(QStringLiteral(":/pictures/cogwheels.bmp")));
    VrAnimate1->setFrameGrid(6, 1);
    VrAnimate1->setInterval(150);
    VrAnimate1->setLooping(true);
    VrAnimate1->setColour(palette().color(QPalette::Window));
    VrAnimate1->setCursor(Qt::PointingHandCursor);

    auto *wordmark = new ClickLabel(MainPanel);
    wordmark->setPixmap(
        lirenza::bitmapWithTransparentColour(QStringLiteral(":/pictures/wordmark.bmp")));
    wordmark->move(104, 14);
    wordmark->adjustSize();
    wordmark->setCursor(Qt::PointingHandCursor);
    wordmark->setToolTip(QStringLiteral("Visit website"));
    Image1 = wordmark;

    AndLabel = label(MainPanel, 144, 48, QStringLiteral("&"));
    AndLabel->setFont(monospaceFont(16, Bold | Italic));
    AndLabel->adjustSize();

    Label5 = label(MainPanel, 96, 64, QString::fromUtf8(lirenza::build::AuthorName));
    Label5->setFont(sansFont(16, Italic));
    Label5->adjustSize();
}

void TAboutBox::createLines()
{
    ProductName = label(MainPanel, 16, 104, QStringLiteral("Product Name: "));
    Label1 = label(MainPanel, 96, 104, QStringLiteral("Lirenza"), Bold);
    Version = label(MainPanel, 16, 128, QStringLiteral("Version:"));
    Label2 = label(MainPanel, 64, 128, QStringLiteral("1.1"), Bold);
    Copyright = label(MainPanel, 16, 152, QStringLiteral("Copyright:"));
    Label3 = label(
        MainPanel, 72, 152,
        QStringLiteral("Fenwold & ") + QString::fromUtf8(lirenza::build::AuthorShortName), Bold);
    Comments = label(MainPanel, 16, 178, QStringLiteral("Comments:"));
    Email = label(MainPanel, 16, 205, QStringLiteral("E-mail: "));
    EmailAddress =
        linkLabel(MainPanel, 53, 205, QString::fromUtf8(lirenza::build::AuthorShownMailAddress),
                  QStringLiteral("Send me an email"));
    Homepage = label(MainPanel, 16, 233, QStringLiteral("Website:"));
    httpAddress = linkLabel(MainPanel, 65, 233, QString::fromUtf8(lirenza::build::MakerWebAddress),
                            QStringLiteral("Visit website"));
}

void TAboutBox::createOkButton()
{
    OK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"),
                         this);
    OK->setGeometry(92, 296, 75, 25);
    OK->setDefault(true);
    OK->setCursor(Qt::PointingHandCursor);
}

void TAboutBox::connectHandlers()
{
    connect(VrAnimate1, &AnimatedPicture::clicked, this, &TAboutBox::VrAnimate1Click);
    connect(static_cast<ClickLabel *>(EmailAddress), &ClickLabel::clicked, this,
            &TAboutBox::EmailAddressClick);
    connect(static_cast<ClickLabel *>(httpAddress), &ClickLabel::clicked, this,
            &TAboutBox::httpAddressClick);
    connect(static_cast<ClickLabel *>(Image1), &ClickLabel::clicked, this,
            &TAboutBox::httpAddressClick);
    connect(OK, &QPushButton::clicked, this, &TAboutBox::OKClick);
}

void TAboutBox::placeAtScreenCentre(QWidget *owner)
{
    QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The box's own frame is not known before it is shown; the owner's is the best guess.
    QMargins frame;
    if (owner && owner->window()->isVisible()) {
        const QRect outer = owner->window()->frameGeometry();
        const QRect inner = owner->window()->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    const QSize outerSize = size().grownBy(frame);
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - outerSize.width()) / 2,
         area.top() + (area.height() - outerSize.height()) / 2);
}

void TAboutBox::VrAnimate1Click()
{
    if (VrAnimate1->isRunning()) {
        VrAnimate1->setRunning(false);
        VrAnimate1->setToolTip(QStringLiteral("Play"));
    } else {
        VrAnimate1->setRunning(true);
        VrAnimate1->setToolTip(QStringLiteral("Stop"));
    }
}

void TAboutBox::EmailAddressClick()
{
    openLink(QStringLiteral("mailto:") + QString::fromUtf8(lirenza::build::AuthorMailAddress));
}

void TAboutBox::httpAddressClick()
{
    openLink(QString::fromUtf8(lirenza::build::MakerWebAddress));
}

void TAboutBox::OKClick()
{
    accept();
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // The box has no cancel button, so Escape must not close it; the title bar's close still does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

#include "aboutbox.moc"
