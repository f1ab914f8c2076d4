#include "shownaccessibility.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace lirenza {
namespace {

const QMetaObject *watchedClass = nullptr;
bool askingQt = false;

// Whether a pixel of the widget can be seen: its rectangle, clipped by every parent's and with
// the sibling areas stacked over it and over each parent taken away. Sibling areas count as
// opaque: in these windows they are panels and pages that paint their ground.
bool canBeSeen(const QWidget *widget)
{
    QRegion seen(widget->rect());
    for (const QWidget *child = widget; !child->isWindow(); child = child->parentWidget()) {
        const QWidget *parent = child->parentWidget();
        seen.translate(child->pos());
        seen &= parent->rect();
        const QObjectList &siblings = parent->children();
        for (auto i = siblings.indexOf(child) + 1; i < siblings.size(); ++i) {
            const auto *over = qobject_cast<const QWidget *>(siblings.at(i));
            if (over && over->isVisible() && !over->isWindow())
                seen -= over->geometry();
        }
        if (seen.isEmpty())
            return false;
    }
    return true;
}

// Qt's own interface for a control, with the visible state that the user sees.
class SeenInterface : public QAccessibleInterface
{
public:
    SeenInterface(QAccessibleInterface *qtInterface, QWidget *widget)
        : m_qt(qtInterface)
        , m_widget(widget)
    { }

    bool isValid() const override { return m_widget && m_qt->isValid(); }
    QObject *object() const override { return m_qt->object(); }
    QWindow *window() const override { return m_qt->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return m_qt->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return m_qt->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return m_qt->childAt(x, y); }
    QAccessibleInterface *parent() const override { return m_qt->parent(); }
    QAccessibleInterface *child(int index) const override { return m_qt->child(index); }
    int childCount() const override { return m_qt->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return m_qt->indexOfChild(child);
    }
    QString text(QAccessible::Text kind) const override { return m_qt->text(kind); }
    void setText(QAccessible::Text kind, const QString &text) override
    {
        m_qt->setText(kind, text);
    }
    QRect rect() const override { return m_qt->rect(); }
    QAccessible::Role role() const override { return m_qt->role(); }
    QColor foregroundColor() const override { return m_qt->foregroundColor(); }
    QColor backgroundColor() const override { return m_qt->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return m_qt->interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = m_qt->state();
        if (m_widget && m_widget->isVisible() && !canBeSeen(m_widget))
            state.offscreen = true;
        return state;
    }

private:
    QAccessibleInterface *m_qt;
    QPointer<QWidget> m_widget;
};

// Asked before Qt's own factory. Qt's interface stays in Qt's cache; the controls it serves
// belong to a window that lives for the whole run.
QAccessibleInterface *seenInterface(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (askingQt || !widget || widget->isWindow()
        || !widget->window()->metaObject()->inherits(watchedClass))
        return nullptr;
    askingQt = true;
    QAccessibleInterface *qtInterface = QAccessible::queryAccessibleInterface(object);
    askingQt = false;
    return qtInterface ? new SeenInterface(qtInterface, widget) : nullptr;
}

} // namespace

void reportOnlyVisibleAsShowing(const QMetaObject &windowClass)
{
    if (!watchedClass)
        QAccessible::installFactory(seenInterface);
    watchedClass = &windowClass;
}

} // namespace lirenza
