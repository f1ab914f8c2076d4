/*
 * Provides a scrolling page whose elements stand at fixed places on one content widget. The
 * constructor sets up the frame, the flat scroll bar and an empty content widget; the derived
 * class fills it through buildContents when the page is first made visible, or earlier through
 * ensureBuilt. The add and place helpers create the elements as children of that content widget,
 * so their coordinates scroll with it. Text blocks pass the wheel on to the page and keep Enter to
 * themselves.
 */
#include "guidepage.h"

#include "bitmaps.h"
#include "colours.h"
#include "fonts.h"

#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {

constexpr int HideButtonWidth = 115;
constexpr int HideButtonHeight = 25;
// The content's right edge: 664 - 17 = 647.
constexpr int HideButtonRight = GuidePage::PageWidth - GuidePage::ScrollBarWidth;

// A flat vertical scroll bar, ScrollBarWidth wide: a grey track with flat arrow buttons and a
// flat thumb in the button face colour.
class FlatScrollBarStyle : public QProxyStyle
{
public:
    // QWidget::setStyle takes no ownership, so the style is made a child of the scroll bar and
    // dies with it.
    explicit FlatScrollBarStyle(QObject *owner) { setParent(owner); }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_ScrollBarExtent)
            return GuidePage::ScrollBarWidth;
        // Keeps the thumb at least as long as it is wide, however tall the content.
        if (metric == PM_ScrollBarSliderMin)
            return GuidePage::ScrollBarWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control != CC_ScrollBar || !bar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The track is painted first because it covers the whole bar; the thumb and arrow buttons
        // go on top.
        painter->fillRect(bar->rect, lirenza::colours::Grey);
        drawFlatPart(bar, SC_ScrollBarSlider, painter, widget);
        drawFlatPart(bar, SC_ScrollBarSubLine, painter, widget);
        drawFlatPart(bar, SC_ScrollBarAddLine, painter, widget);
    }

private:
    void drawFlatPart(const QStyleOptionSlider *bar, SubControl part, QPainter *painter,
                      const QWidget *widget) const
    {
        // The base style still decides where each part lies; a part with no room is skipped.
        const QRect area = subControlRect(CC_ScrollBar, bar, part, widget);
        if (area.isEmpty())
            return;
        // The sunken state belongs to the whole bar, so the active part is checked too; otherwise
        // pressing one arrow would darken all the parts.
        const bool pressed = (bar->activeSubControls & part) && (bar->state & State_Sunken);
        const QPalette &colours = bar->palette;
        painter->fillRect(area,
                          pressed ? colours.color(QPalette::Mid) : colours.color(QPalette::Button));
        painter->setPen(colours.color(QPalette::Dark));
        // A one pixel outline drawn by drawRect reaches one pixel past the given width and height,
        // hence the shrunken rectangle.
        painter->drawRect(area.adjusted(0, 0, -1, -1));
        if (part == SC_ScrollBarSlider)
            return;
        QStyleOption arrow = *bar;
        // The inset of 4 leaves an arrow 9 pixels wide in a part 17 wide.
        arrow.rect = area.adjusted(4, 4, -4, -4);
        // Just the enabled flag is kept, so the arrow greys out with the bar but takes no pressed
        // or hover look.
        arrow.state = bar->state & State_Enabled;
        drawPrimitive(part == SC_ScrollBarSubLine ? PE_IndicatorArrowUp : PE_IndicatorArrowDown,
                      &arrow, painter, widget);
    }
};

// Gives an empty text when the resource cannot be opened. One final line break is dropped, so
// "a\n\n" becomes "a\n".
QString resourceText(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // The files end in a line break; the blocks end with their last line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace

GuideTextBlock::GuideTextBlock(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    // Set after setReadOnly, which changes the interaction flags itself.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The texts break their own lines to use the block's whole width.
    document()->setDocumentMargin(0);
    // Printed on the page's own face colour, whatever palette the window gives it later.
    viewport()->setBackgroundRole(QPalette::Window);
}

// A read-only block still takes Enter, so that Enter never reaches a default button of the
// window behind the page.
void GuideTextBlock::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// The block never scrolls or zooms: the wheel scrolls the page it stands on.
void GuideTextBlock::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

GuidePage::GuidePage(int contentHeight, QWidget *parent)
    : QScrollArea(parent)
{
    setFont(lirenza::courierNew(11));
    setFixedSize(PageWidth, PageHeight);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setStyle(new FlatScrollBarStyle(verticalScrollBar()));
    setWidgetResizable(false);
    // The page itself is no stop in the focus chain; its buttons and text blocks are.
    setFocusPolicy(Qt::NoFocus);
    // Made without a parent because setWidget takes ownership. At 664 - 17 = 647 wide it fits
    // beside the scroll bar, and every element added later needs it as parent.
    auto *content = new QWidget;
    content->setFixedSize(PageWidth - ScrollBarWidth, contentHeight);
    setWidget(content);
}

// Calls a pure virtual method, so it must not run from this class's constructor.
void GuidePage::ensureBuilt()
{
    if (m_built)
        return;
    // Set before the build, so a nested call made while building returns at once instead of
    // creating the elements twice.
    m_built = true;
    buildContents();
}

// show() and hide() both come through here. Building before the base call lets the new children
// appear with the page; children added to a visible parent stay hidden until shown themselves.
void GuidePage::setVisible(bool visible)
{
    if (visible)
        ensureBuilt();
    QScrollArea::setVisible(visible);
}

int GuidePage::scrollPosition() const
{
    return verticalScrollBar()->value();
}

void GuidePage::setScrollPosition(int y)
{
    // The scroll bar limits the value to its range: a content height of 901 in a page of 404
    // allows 0 to 497.
    verticalScrollBar()->setValue(y);
}

int GuidePage::contentHeight() const
{
    return widget()->height();
}

template<typename Widget>
Widget *GuidePage::addElement(const char *name)
{
    auto *element = new Widget(widget());
    element->setObjectName(QString::fromLatin1(name));
    return element;
}

// Sets font and text before adjustSize, since the label's size is taken from both.
QLabel *GuidePage::placeLabel(const char *name, const QString &text, const QFont &font, int x,
                              int y)
{
    auto *label = addElement<QLabel>(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLabel *GuidePage::addHeading(const char *name, const QString &text, int x, int y)
{
    return placeLabel(name, text, lirenza::courierNew(13, lirenza::Bold | lirenza::Underline), x,
                      y);
}

QLabel *GuidePage::addLabel(const char *name, const QString &text, int x, int y)
{
    return placeLabel(name, text, lirenza::courierNew(11), x, y);
}

QLabel *GuidePage::addCaption(const char *name, const QString &text, int x, int y)
{
    return placeLabel(name, text, lirenza::courierNew(11, lirenza::Bold), x, y);
}

QLabel *GuidePage::addPicture(const char *name, const QString &resourcePath, int x, int y)
{
    auto *picture = addElement<QLabel>(name);
    picture->setPixmap(lirenza::picture(resourcePath));
    picture->move(x, y);
    picture->adjustSize();
    return picture;
}

// The rectangle must hold the whole wrapped text, translations included, because the block shows
// no scroll bars.
GuideTextBlock *GuidePage::addTextBlock(const char *name, const QString &resourcePath,
                                        const QRect &geometry)
{
    auto *block = addElement<GuideTextBlock>(name);
    block->setPlainText(resourceText(resourcePath));
    block->setGeometry(geometry);
    return block;
}

QFrame *GuidePage::addRule(const char *name, const QRect &geometry)
{
    auto *rule = addElement<QFrame>(name);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(geometry);
    return rule;
}

QPushButton *GuidePage::placeHideButton(const char *name, int y, bool isDefault)
{
    auto *button = addElement<QPushButton>(name);
    button->setText(tr("<<< Hide"));
    // The left edge is 647 - 115 = 532.
    button->setGeometry(HideButtonRight - HideButtonWidth, y, HideButtonWidth, HideButtonHeight);
    // A focused hide button takes Enter for itself, like every push button of the window.
    button->setAutoDefault(true);
    button->setDefault(isDefault);
    return button;
}

// Links neighbours pairwise: {A, B, C} sets A to B, then B to C. An empty or single-entry list
// changes nothing.
void GuidePage::setFocusOrder(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *next : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}
