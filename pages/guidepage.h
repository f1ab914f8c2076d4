// What the help page and the NWC guide page share: a fixed-size page that scrolls vertically
// over content of a fixed height, and the helpers that place its headings, text blocks,
// captions, rules, pictures and hide buttons at their content coordinates.
#pragma once

#include <QPlainTextEdit>
#include <QScrollArea>

#include <initializer_list>

class QFrame;
class QLabel;
class QPushButton;

// A read-only block of printed-looking text whose text can still be selected and copied.
class GuideTextBlock : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit GuideTextBlock(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class GuidePage : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int PageWidth = 664;
    static constexpr int PageHeight = 404;
    static constexpr int ScrollBarWidth = 17;

    int scrollPosition() const;
    void setScrollPosition(int y);
    int contentHeight() const;

protected:
    GuidePage(int contentHeight, QWidget *parent);

    QLabel *addHeading(const QString &text, int x, int y);
    QLabel *addLabel(const QString &text, int x, int y);
    QLabel *addCaption(const QString &text, int x, int y);
    QLabel *addPicture(const QString &resourcePath, int x, int y);
    GuideTextBlock *addTextBlock(const QString &resourcePath, const QRect &geometry);
    QFrame *addRule(const QRect &geometry);
    QPushButton *addHideButton(int y, bool isDefault);
    static void setFocusOrder(std::initializer_list<QWidget *> widgets);

private:
    QLabel *placeLabel(const QString &text, const QFont &font, int x, int y);
};
