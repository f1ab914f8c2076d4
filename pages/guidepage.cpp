#include "guidepage.h"

#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {

constexpr int HideButtonWidth = 115;
constexpr int HideButtonHeight = 25;
constexpr int HideButtonRight = GuidePage::PageWidth - GuidePage::ScrollBarWidth;

QFont baseFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(11);
    return font;
}

QFont headingFont()
{
    QFont font = baseFont();
    font.setPixelSize(13);
    font.setBold(true);
    font.setUnderline(true);
    return font;
}

QFont captionFont()
{
    QFont font = baseFont();
    font.setBold(true);
    return font;
}

QString resourceText(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

GuideTextBlock::GuideTextBlock(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::Window));
    setPalette(colours);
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

GuidePage::GuidePage(int contentHeight, QWidget *parent)
    : QScrollArea(parent)
{
    setFont(baseFont());
    setFixedSize(PageWidth, PageHeight);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidgetResizable(false);
    auto *content = new QWidget;
    content->setFixedSize(PageWidth - ScrollBarWidth, contentHeight);
    setWidget(content);
}

int GuidePage::scrollPosition() const
{
    return verticalScrollBar()->value();
}

void GuidePage::setScrollPosition(int y)
{
    verticalScrollBar()->setValue(y);
}

int GuidePage::contentHeight() const
{
    return widget()->height();
}

QLabel *GuidePage::placeLabel(const QString &text, const QFont &font, int x, int y)
{
    auto *label = new QLabel(text, widget());
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLabel *GuidePage::addHeading(const QString &text, int x, int y)
{
    return placeLabel(text, headingFont(), x, y);
}

QLabel *GuidePage::addLabel(const QString &text, int x, int y)
{
    return placeLabel(text, baseFont(), x, y);
}

QLabel *GuidePage::addCaption(const QString &text, int x, int y)
{
    return placeLabel(text, captionFont(), x, y);
}

QLabel *GuidePage::addPicture(const QString &resourcePath, int x, int y)
{
    auto *label = new QLabel(widget());
    label->setPixmap(QPixmap(resourcePath));
    label->move(x, y);
    label->adjustSize();
    return label;
}

GuideTextBlock *GuidePage::addTextBlock(const QString &resourcePath, const QRect &geometry)
{
    auto *block = new GuideTextBlock(widget());
    block->setPlainText(resourceText(resourcePath));
    block->setGeometry(geometry);
    return block;
}

QFrame *GuidePage::addRule(const QRect &geometry)
{
    auto *rule = new QFrame(widget());
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(geometry);
    return rule;
}

QPushButton *GuidePage::addHideButton(int y, bool isDefault)
{
    auto *button = new QPushButton(QStringLiteral("<<< Hide"), widget());
    button->setGeometry(HideButtonRight - HideButtonWidth, y, HideButtonWidth, HideButtonHeight);
    button->setDefault(isDefault);
    return button;
}

void GuidePage::setFocusOrder(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *next : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}
