// The About box: its window, its elements, the cogwheels' clock and clicks, links, keys, modality.
#include "aboutbox.h"
#include "animatedpicture.h"
#include "buildsettings.h"
#include "clicklabel.h"
#include "framesshown.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace {

// Build settings are plain char strings read here as UTF-8, so a non-ASCII letter in a name
// arrives as one character and not as its separate bytes.
QString setting(const char *value)
{
    return QString::fromUtf8(value);
}

// A mouse click delivered the way the window system delivers it, so that modality applies.
void clickThroughWindow(QWidget *widget)
{
    // The native window exists once the widget's window has been shown; before that windowHandle()
    // is null, so callers show and expose the window first. The click point goes from the widget's
    // centre to global and then to window coordinates, because a QWindow knows nothing of the
    // widgets inside it.
    QWindow *window = widget->window()->windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {},
                      window->mapFromGlobal(widget->mapToGlobal(widget->rect().center())));
}

} // namespace

// Stands in for the desktop's mail program and web browser.
class LinkCatcher : public QObject
{
    Q_OBJECT

public:
    // Addresses in the order they were opened. The catcher outlives a single test, so init()
    // empties the list.
    QList<QUrl> urls;

public Q_SLOTS:
    // QDesktopServices finds this slot by its name, given as the string "open", and hands it one
    // QUrl. Renaming it or changing its parameter breaks the hand-over at run time without a
    // compile error.
    void open(const QUrl &url) { urls.append(url); }
};

// Checks the About box against fixed expectations. Qt Test runs init() before and cleanup() after
// each test function, and for a function with a _data partner around each row, so every row gets a
// new, not yet shown box with a new owner. Tests that need real window events, focus or a native
// window handle show the box themselves and wait for it; the others read properties or grab the
// widget unshown.
class AboutBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void window();
    void elementsStandInPlace_data();
    void elementsStandInPlace();
    void textsAndFaces_data();
    void textsAndFaces();
    void ampersandShownOnce();
    void pointersAndTips_data();
    void pointersAndTips();
    void wordmarkShowsThePanelThroughItsWhite();
    void panelsSunkenFourPixelsDeep_data();
    void panelsSunkenFourPixelsDeep();
    void onlyOkTakesTheFocus();
    void animationSettings();
    void cogwheelsTurnAtOnceAndWrap();
    void clicksStopAndStartOnTheSameFrame();
    void everyBoxStartsAfresh();
    void linksGoToTheDesktop_data();
    void linksGoToTheDesktop();
    void linkWithoutHandlerLeavesTheBoxAsItWas();
    void keys_data();
    void keys();
    void titleBarCloseClosesIt();
    void ownerTakesNoInputWhileTheBoxRuns();

private:
    QWidget *m_owner = nullptr;
    // Belongs to m_owner as its child. A test that deletes it must assign a new box or leave the
    // pointer unused afterwards.
    TAboutBox *m_box = nullptr;
    LinkCatcher m_catcher;
};

void AboutBoxTest::init()
{
    m_owner = new QWidget;
    m_box = new TAboutBox(m_owner);
    m_catcher.urls.clear();
}

// Qt Test also calls this after a failed check, so a URL handler set by a test does not leak into
// the next one. Removing a handler that was never set does nothing. Deleting the owner deletes the
// box too, which is why m_box is merely reset; deleting it as well would free it twice.
void AboutBoxTest::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QUrl(setting(lirenza::build::MakerWebAddress)).scheme());
    delete m_owner;
    m_owner = nullptr;
    m_box = nullptr;
}

void AboutBoxTest::window()
{
    QCOMPARE(m_box->windowTitle(), QStringLiteral("About..."));
    QCOMPARE(m_box->parentWidget(), m_owner);
    QVERIFY(m_box->isWindow());
    // Size, minimum and maximum agree, which is what makes the window impossible to resize.
    QCOMPARE(m_box->size(), QSize(257, 336));
    QCOMPARE(m_box->minimumSize(), QSize(257, 336));
    QCOMPARE(m_box->maximumSize(), QSize(257, 336));
    QVERIFY(!m_box->windowIcon().isNull());

    const Qt::WindowFlags flags = m_box->windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));

    // Centred on the screen, not over its owner; the owner's frame tells the box's frame.
    delete m_box;
    // An owner of 200 by 100 at (10, 10) has its centre near (109, 59), in the screen's upper
    // left, so a box centred over its owner would miss the screen's centre and fail the check
    // below.
    m_owner->setGeometry(10, 10, 200, 100);
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner));
    // The new box is built after the owner is exposed. The box from init() had an owner that had
    // not been on screen, and so had no window frame to go by.
    m_box = new TAboutBox(m_owner);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
    // The whole screen counts, not the area left over by desktop panels, which would be
    // availableGeometry().
    const QRect screen = m_box->screen()->geometry();
    QCOMPARE(m_box->frameGeometry().center(), screen.center());
}

void AboutBoxTest::elementsStandInPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");

    // A default QSize is -1 by -1 and so not valid. elementsStandInPlace() takes that as the sign
    // to expect the label's own size hint, since text widths vary with the installed fonts.
    const QSize ownText; // labels take the size of their text
    QTest::newRow("MainPanel") << "MainPanel"
                               << "AboutBox" << QPoint(16, 8) << QSize(225, 273);
    QTest::newRow("ImagePanel") << "ImagePanel"
                                << "MainPanel" << QPoint(16, 16) << QSize(73, 73);
    // The picture fills the panel up to its bevel: 4 + 65 = 69, which leaves 4 of the 73 pixels on
    // the far side.
    QTest::newRow("VrAnimate1") << "VrAnimate1"
                                << "ImagePanel" << QPoint(4, 4) << QSize(65, 65);
    QTest::newRow("Image1") << "Image1"
                            << "MainPanel" << QPoint(104, 14) << QSize(100, 31);
    QTest::newRow("AndLabel") << "AndLabel"
                              << "MainPanel" << QPoint(144, 48) << ownText;
    QTest::newRow("Label5") << "Label5"
                            << "MainPanel" << QPoint(96, 64) << ownText;
    QTest::newRow("ProductName") << "ProductName"
                                 << "MainPanel" << QPoint(16, 104) << ownText;
    QTest::newRow("Label1") << "Label1"
                            << "MainPanel" << QPoint(96, 104) << ownText;
    QTest::newRow("Version") << "Version"
                             << "MainPanel" << QPoint(16, 128) << ownText;
    QTest::newRow("Label2") << "Label2"
                            << "MainPanel" << QPoint(64, 128) << ownText;
    QTest::newRow("Copyright") << "Copyright"
                               << "MainPanel" << QPoint(16, 152) << ownText;
    QTest::newRow("Label3") << "Label3"
                            << "MainPanel" << QPoint(72, 152) << ownText;
    QTest::newRow("Comments") << "Comments"
                              << "MainPanel" << QPoint(16, 178) << ownText;
    QTest::newRow("Email") << "Email"
                           << "MainPanel" << QPoint(16, 205) << ownText;
    QTest::newRow("EmailAddress") << "EmailAddress"
                                  << "MainPanel" << QPoint(53, 205) << ownText;
    QTest::newRow("Homepage") << "Homepage"
                              << "MainPanel" << QPoint(16, 233) << ownText;
    // The label starts at 65 in a panel 225 wide, so an address wider than 160 pixels sticks out
    // and fails the containment check.
    QTest::newRow("httpAddress") << "httpAddress"
                                 << "MainPanel" << QPoint(65, 233) << ownText;
    QTest::newRow("OK") << "OK"
                        << "AboutBox" << QPoint(92, 296) << QSize(75, 25);
}

void AboutBoxTest::elementsStandInPlace()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);

    // findChild() searches the whole tree by object name, so it also finds elements nested in the
    // panels. That is why the parent is compared separately.
    QWidget *element = m_box->findChild<QWidget *>(name);
    QVERIFY(element);
    QCOMPARE(element->parentWidget()->objectName(), parent);
    QCOMPARE(element->pos(), position);
    QCOMPARE(element->size(), size.isValid() ? size : element->sizeHint());
    // Nothing reaches out of its parent, the value labels included.
    QVERIFY(element->parentWidget()->rect().contains(element->geometry()));
}

// Texts that come from the build settings are read from there, so changing a setting changes the
// expectation along with it. The captions are literals, and a trailing blank, as in "Product Name:
// ", is part of the comparison.
void AboutBoxTest::textsAndFaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("monospace");

    using namespace lirenza::build;
    QTest::newRow("AndLabel") << "AndLabel"
                              << "&" << 16 << true << true << false << true;
    QTest::newRow("Label5") << "Label5" << setting(AuthorName) << 16 << false << true << false
                            << false;
    QTest::newRow("ProductName") << "ProductName"
                                 << "Product Name: " << 11 << false << false << false << false;
    QTest::newRow("Label1") << "Label1"
                            << "Lirenza" << 11 << true << false << false << false;
    QTest::newRow("Version") << "Version"
                             << "Version:" << 11 << false << false << false << false;
    QTest::newRow("Label2") << "Label2" << setting(Version) << 11 << true << false << false
                            << false;
    QTest::newRow("Copyright") << "Copyright"
                               << "Copyright:" << 11 << false << false << false << false;
    QTest::newRow("Label3") << "Label3"
                            << "Fenwold & " + setting(AuthorShortName) << 11 << true << false
                            << false << false;
    QTest::newRow("Comments") << "Comments"
                              << "Comments:" << 11 << false << false << false << false;
    QTest::newRow("Email") << "Email"
                           << "E-mail: " << 11 << false << false << false << false;
    // The address shown and the address written to are two settings; this row checks the shown
    // one, linksGoToTheDesktop_data() the other.
    QTest::newRow("EmailAddress") << "EmailAddress" << setting(AuthorShownMailAddress) << 11 << true
                                  << false << true << false;
    QTest::newRow("Homepage") << "Homepage"
                              << "Website:" << 11 << false << false << false << false;
    QTest::newRow("httpAddress") << "httpAddress" << setting(MakerWebAddress) << 11 << true << false
                                 << true << false;
}

void AboutBoxTest::textsAndFaces()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, link);
    QFETCH(bool, monospace);

    auto *label = m_box->findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    // With plain text QLabel does not guess at markup, so characters such as & or < in a setting
    // appear as they are.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    const QFont font = label->font();
    // pixelSize() is -1 for a font sized in points, so this also requires the size to be set in
    // pixels.
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.underline(), link);
    // QFontInfo describes the font the system really chose, not the one asked for, so the result
    // depends on a fixed-pitch font being installed.
    QCOMPARE(QFontInfo(font).fixedPitch(), monospace);
    const QColor ink = label->palette().color(QPalette::WindowText);
    if (link)
        QCOMPARE(ink, QColor(0, 0, 255));
    else
        QCOMPARE(ink, m_box->palette().color(QPalette::WindowText));
}

// text() returns the raw string and cannot tell how wide the label is drawn, so the width is
// measured: a doubled "&&" would be twice as wide as the single advance expected here.
void AboutBoxTest::ampersandShownOnce()
{
    const QFontMetrics metrics(m_box->AndLabel->font());
    QCOMPARE(m_box->AndLabel->width(), metrics.horizontalAdvance(QStringLiteral("&")));
    QVERIFY(!m_box->AndLabel->autoFillBackground());
}

void AboutBoxTest::pointersAndTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");

    // The cogwheels have no tip until the first click, after which it reads "Play" or "Stop".
    QTest::newRow("VrAnimate1") << "VrAnimate1" << QString();
    QTest::newRow("Image1") << "Image1"
                            << "Visit website";
    QTest::newRow("EmailAddress") << "EmailAddress"
                                  << "Send me an email";
    QTest::newRow("httpAddress") << "httpAddress"
                                 << "Visit website";
    QTest::newRow("OK") << "OK" << QString();
}

void AboutBoxTest::pointersAndTips()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);

    QWidget *element = m_box->findChild<QWidget *>(name);
    QVERIFY(element);
    QCOMPARE(element->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(element->toolTip(), tip);
}

void AboutBoxTest::wordmarkShowsThePanelThroughItsWhite()
{
    const QImage wordmark(QStringLiteral(":/pictures/wordmark.bmp"));
    QCOMPARE(wordmark.size(), QSize(100, 31));
    const QImage shown = m_box->grab().toImage();
    // The lowest left pixel of the picture, which is 31 rows high and so ends at row 30.
    const QPoint corner = m_box->Image1->mapTo(m_box, QPoint(0, 30));
    QCOMPARE(QColor(shown.pixel(corner)), m_box->palette().color(QPalette::Window));
    // The same pixel in the file must differ from the window colour. Otherwise the match above
    // would prove nothing about transparency.
    QVERIFY(QColor(wordmark.pixel(0, 30)) != m_box->palette().color(QPalette::Window));
}

void AboutBoxTest::panelsSunkenFourPixelsDeep_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("faceInside"); // the animation fills the image panel to its bevel
    QTest::newRow("MainPanel") << "MainPanel" << true;
    QTest::newRow("ImagePanel") << "ImagePanel" << false;
}

// An outer and an inner bevel, both lowered, two pixels each: four dark rings at the top and
// left, four light ones at the bottom and right, and the box's face inside.
void AboutBoxTest::panelsSunkenFourPixelsDeep()
{
    QFETCH(QString, name);
    QFETCH(bool, faceInside);
    auto *panel = m_box->findChild<QWidget *>(name);
    QVERIFY(panel);
    const QImage shown = panel->grab().toImage();
    // Half way down, the row crosses the left and right bevels well clear of the corners, where
    // dark and light edges meet.
    const int middle = panel->height() / 2;
    const int right = panel->width() - 1;
    // Colours are compared by name, such as "#ffffff", which leaves out alpha and makes a failure
    // readable.
    auto at = [&](int x) {
        return QColor(shown.pixel(x, middle)).name();
    };
    auto colour = [panel](QPalette::ColorRole role) {
        return panel->palette().color(role).name();
    };
    // For the image panel, 73 wide, right is 72: dark at x 0 to 3, light at x 72 down to 69. For
    // the main panel the face is then expected at x 4 and x 220.
    for (int ring = 0; ring < 4; ++ring) {
        QCOMPARE(at(ring), colour(QPalette::Dark));
        QCOMPARE(at(right - ring), colour(QPalette::Light));
    }
    if (faceInside) {
        QCOMPARE(at(4), colour(QPalette::Window));
        QCOMPARE(at(right - 4), colour(QPalette::Window));
    }
}

void AboutBoxTest::onlyOkTakesTheFocus()
{
    for (QWidget *child : m_box->findChildren<QWidget *>()) {
        if (child != m_box->OK)
            QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
    }
    // The policy is a set of bits, so a stronger policy that includes Tab passes too.
    QVERIFY(m_box->OK->focusPolicy() & Qt::TabFocus);
    QVERIFY(m_box->OK->isDefault());
    QCOMPARE(m_box->OK->text(), QStringLiteral("OK"));
    QVERIFY(!m_box->OK->icon().isNull());

    m_box->show();
    QVERIFY(QTest::qWaitForWindowActive(m_box));
    QCOMPARE(QApplication::focusWidget(), m_box->OK);
    // With a single widget in the focus chain, Tab comes round to OK again. The key goes to the
    // native window, so the box has to be active first.
    QTest::keyClick(m_box->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_box->OK);
}

void AboutBoxTest::animationSettings()
{
    AnimatedPicture *cogwheels = m_box->VrAnimate1;
    QCOMPARE(cogwheels->sheet().size(), QSize(384, 64));
    QCOMPARE(cogwheels->columns(), 6);
    QCOMPARE(cogwheels->rows(), 1);
    QCOMPARE(cogwheels->frameSize(), QSize(64, 64));
    QCOMPARE(cogwheels->interval(), 150);
    QVERIFY(cogwheels->isLooping());
    QCOMPARE(cogwheels->colour(), m_box->palette().color(QPalette::Window));

    // What is on screen is the sheet's cell of the current frame, at (0, 0).
    QTest::mouseClick(cogwheels, Qt::LeftButton);
    // The click has stopped the clock, so the frame number read here and the picture grabbed next
    // belong together.
    const int frame = cogwheels->currentFrame();
    const QImage shown = cogwheels->grab().toImage();
    // Cells lie side by side in one row of 64-pixel squares: frame 2 starts at x 128.
    const QImage cell = cogwheels->sheet().toImage().copy(frame * 64, 0, 64, 64);
    // Images in different pixel formats do not compare equal, so both are brought to the same one.
    QCOMPARE(shown.copy(0, 0, 64, 64).convertToFormat(QImage::Format_RGB32),
             cell.convertToFormat(QImage::Format_RGB32));
    // The widget is 65 pixels square and the cell 64, so column and row 64 show the fill colour.
    QCOMPARE(QColor(shown.pixel(64, 64)), cogwheels->colour());
}

void AboutBoxTest::cogwheelsTurnAtOnceAndWrap()
{
    // The clock already runs before the box is shown, but the frame stays 0 because no event loop
    // has delivered a timer event yet.
    QVERIFY(m_box->VrAnimate1->isRunning());
    QCOMPARE(m_box->VrAnimate1->currentFrame(), 0);
    QSignalSpy spy(m_box->VrAnimate1, &AnimatedPicture::frameChanged);
    m_box->show();
    QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 7, 10000);
    // More frames may arrive while the wait polls, so the first seven are compared. They run past
    // the last frame, 5, back to 0 and on to 1.
    QCOMPARE(framesShown(spy).mid(0, 7), (QList<int> {1, 2, 3, 4, 5, 0, 1}));
}

void AboutBoxTest::clicksStopAndStartOnTheSameFrame()
{
    AnimatedPicture *cogwheels = m_box->VrAnimate1;
    m_box->show();
    // Stopping past frame 0 tells resuming from restarting: stopped on 2, the next frame must be
    // 3, whereas a restart would give 1.
    QTRY_VERIFY_WITH_TIMEOUT(cogwheels->currentFrame() >= 1, 10000);

    QTest::mouseClick(cogwheels, Qt::LeftButton);
    QVERIFY(!cogwheels->isRunning());
    QCOMPARE(cogwheels->toolTip(), QStringLiteral("Play"));
    const int stoppedOn = cogwheels->currentFrame();
    // Created after the stop, so it counts no earlier frames, and its first entry is the first
    // frame after the restart.
    QSignalSpy spy(cogwheels, &AnimatedPicture::frameChanged);
    // Longer than two intervals of 150 ms, so a clock still running would have shown itself.
    QTest::qWait(400);
    QCOMPARE(spy.count(), 0);

    QTest::mouseClick(cogwheels, Qt::LeftButton);
    QVERIFY(cogwheels->isRunning());
    QCOMPARE(cogwheels->toolTip(), QStringLiteral("Stop"));
    QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty(), 10000);
    // The modulo covers a stop on the last frame: (5 + 1) % 6 is 0.
    QCOMPARE(spy.first().at(0).toInt(), (stoppedOn + 1) % 6);

    QTest::mouseClick(cogwheels, Qt::LeftButton);
    QVERIFY(!cogwheels->isRunning());
    QCOMPARE(cogwheels->toolTip(), QStringLiteral("Play"));
}

void AboutBoxTest::everyBoxStartsAfresh()
{
    m_box->show();
    // The first box is left stopped on a frame other than 0, so a second box that runs from frame
    // 0 without a tip shows that no state was carried over.
    QTRY_VERIFY_WITH_TIMEOUT(m_box->VrAnimate1->currentFrame() >= 2, 10000);
    QTest::mouseClick(m_box->VrAnimate1, Qt::LeftButton);
    QVERIFY(m_box->VrAnimate1->currentFrame() != 0);
    delete m_box;

    m_box = new TAboutBox(m_owner);
    QCOMPARE(m_box->VrAnimate1->currentFrame(), 0);
    QVERIFY(m_box->VrAnimate1->isRunning());
    QVERIFY(m_box->VrAnimate1->toolTip().isEmpty());
}

void AboutBoxTest::linksGoToTheDesktop_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");

    const QString web = setting(lirenza::build::MakerWebAddress);
    QTest::newRow("mail address") << "EmailAddress"
                                  << "mailto:" + setting(lirenza::build::AuthorMailAddress);
    QTest::newRow("web address") << "httpAddress" << web;
    QTest::newRow("wordmark") << "Image1" << web;
}

void AboutBoxTest::linksGoToTheDesktop()
{
    QFETCH(QString, name);
    QFETCH(QString, target);

    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_catcher, "open");
    // The scheme is taken from the address itself, so the handler still matches if the setting
    // moves from http to https. cleanup() derives it the same way to remove the handler.
    QDesktopServices::setUrlHandler(QUrl(setting(lirenza::build::MakerWebAddress)).scheme(),
                                    &m_catcher, "open");
    m_box->show();
    // The cast is part of the check: an element of this name that is not a ClickLabel gives null.
    auto *link = m_box->findChild<ClickLabel *>(name);
    QVERIFY(link);
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(m_catcher.urls.size(), 1);
    QCOMPARE(m_catcher.urls.first().toString(), target);
    QVERIFY(m_box->isVisible());

    // The count stays at 1, so a right click opens nothing.
    QTest::mouseClick(link, Qt::RightButton);
    QCOMPARE(m_catcher.urls.size(), 1);
}

void AboutBoxTest::linkWithoutHandlerLeavesTheBoxAsItWas()
{
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
    QTest::mouseClick(m_box->EmailAddress, Qt::LeftButton);
    QTest::mouseClick(m_box->httpAddress, Qt::LeftButton);
    // Gives a delayed message window time to appear before the windows are listed.
    QTest::qWait(50);
    QVERIFY(m_box->isVisible());
    // The owner is never shown in this test, so any other visible top-level window counts as a
    // failure.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(window == m_box || !window->isVisible(), qPrintable(window->objectName()));
}

void AboutBoxTest::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    // Space works through the focus on OK, while the Enter keys go by its being the default
    // button.
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    // A plain QDialog closes on Escape; this box must stay open and emit no finished().
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

void AboutBoxTest::keys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);

    QSignalSpy finished(m_box, &QDialog::finished);
    m_box->show();
    QVERIFY(QTest::qWaitForWindowActive(m_box));
    QTest::keyClick(m_box->windowHandle(), Qt::Key(key));
    QCOMPARE(m_box->isVisible(), !closes);
    QCOMPARE(finished.count(), closes ? 1 : 0);
}

// By default QDialog sends both Escape and a close request to reject(). The box ignores the first
// but must obey the second, so a change to either path needs this test and keys() together.
void AboutBoxTest::titleBarCloseClosesIt()
{
    m_box->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_box));
    // The same close request that the window manager sends for the title bar's button.
    QVERIFY(m_box->windowHandle()->close());
    QVERIFY(!m_box->isVisible());
}

void AboutBoxTest::ownerTakesNoInputWhileTheBoxRuns()
{
    auto *button = new QPushButton(QStringLiteral("Press"), m_owner);
    button->setGeometry(10, 10, 80, 30);
    m_owner->resize(200, 100);
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner));
    QSignalSpy pressed(button, &QPushButton::clicked);
    // A first click while no modal box is open proves that the helper reaches the button. Without
    // it, the unchanged count at the end could simply mean a missed click.
    clickThroughWindow(button);
    QCOMPARE(pressed.count(), 1);

    bool wasModal = false;
    // exec() does not return until the box closes, so the clicks are queued beforehand and run
    // inside its event loop. The captured locals outlive that loop.
    QTimer::singleShot(0, m_box, [&] {
        wasModal = QApplication::activeModalWidget() == m_box;
        clickThroughWindow(button);
        // This click ends exec(); without it the test would hang.
        clickThroughWindow(m_box->OK);
    });
    m_box->exec();
    QVERIFY(wasModal);
    QCOMPARE(pressed.count(), 1);
    QVERIFY(!m_box->isVisible());
}

// Both Q_OBJECT classes are defined in this source file and not in a header, so the moc output has
// to be included after them.
QTEST_MAIN(AboutBoxTest)
#include "aboutbox_headless_test.moc"
