// What the help page and the NWC guide page share: a fixed-size page that scrolls vertically
// over content of a fixed height, its contents built when it is first shown, and the helpers
// that place its headings, text blocks, captions, rules, pictures and hide buttons at their
// content coordinates.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

#include <initializer_list>

class QFrame;
class QLabel;

// A read-only block of printed-looking text whose text can still be selected and copied.
class GuideTextBlock : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit GuideTextBlock(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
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

    // The contents are built when the page is first shown; this builds them before that.
    void ensureBuilt();
    void setVisible(bool visible) override;

protected:
    GuidePage(int contentHeight, QWidget *parent);

    // Creates the page's elements, once.
    virtual void buildContents() = 0;

    // Each element is named after its member, at its place in content coordinates.
    QLabel *addHeading(const char *name, const QString &text, int x, int y);
    QLabel *addLabel(const char *name, const QString &text, int x, int y);
    QLabel *addCaption(const char *name, const QString &text, int x, int y);
    QLabel *addPicture(const char *name, const QString &resourcePath, int x, int y);
    // The text comes in the default locale's language: a translation's texts stand under the
    // same resource names, tagged with their language.
    GuideTextBlock *addTextBlock(const char *name, const QString &resourcePath,
                                 const QRect &geometry);
    QFrame *addRule(const char *name, const QRect &geometry);
    // A hide button: its right edge meets the scroll bar; its click runs the page's handler.
    template<typename Page>
    QPushButton *addHideButton(const char *name, int y, bool isDefault, void (Page::*handler)())
    {
        QPushButton *button = placeHideButton(name, y, isDefault);
        connect(button, &QPushButton::clicked, static_cast<Page *>(this), handler);
        return button;
    }
    static void setFocusOrder(std::initializer_list<QWidget *> widgets);

private:
    template<typename Widget>
    Widget *addElement(const char *name);
    QLabel *placeLabel(const char *name, const QString &text, const QFont &font, int x, int y);
    QPushButton *placeHideButton(const char *name, int y, bool isDefault);

    bool m_built = false;
};
