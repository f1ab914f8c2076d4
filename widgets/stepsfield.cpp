/*
 * A spin box that keeps its value only as the text of its line edit. Keys are filtered as they are
 * typed, while the range is applied on stepping and on losing focus, so in between the text may be
 * empty, out of range or no number at all.
 */
#include "stepsfield.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

StepsField::StepsField(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    lineEdit()->setMaxLength(2);
    setText(QStringLiteral("1"));
}

QString StepsField::text() const
{
    return lineEdit()->text();
}

void StepsField::setText(const QString &text)
{
    lineEdit()->setText(text);
}

std::optional<int> StepsField::parseInteger(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Empty text and a lone sign are not numbers.
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The limit is one above the largest int so that -2147483648 can pass; checking at each
        // digit also keeps the sum from overflowing on long input.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Refuses 2147483648 without a minus sign, which the loop let through.
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

void StepsField::stepBy(int steps)
{
    // Text that is no number counts as 1, so a step up from an empty field aims at 2.
    const int current = parseInteger(text()).value_or(1);
    const long long next =
        std::clamp(static_cast<long long>(current) + steps, static_cast<long long>(Minimum),
                   static_cast<long long>(Maximum));
    setText(QString::number(next));
    selectAll();
}

QValidator::State StepsField::validate(QString &, int &) const
{
    // Typing is filtered by key; pasted text is only limited in length.
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled StepsField::stepEnabled() const
{
    // Both arrows stay enabled at the limits, where stepBy() clamps.
    return StepUpEnabled | StepDownEnabled;
}

bool StepsField::admits(const QString &typed) const
{
    // The decimal separator may be typed, though parseInteger() refuses text that contains it.
    const QString separator = locale().decimalPoint();
    return std::all_of(typed.begin(), typed.end(), [&separator](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || separator.contains(c);
    });
}

void StepsField::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    // Keys without printable text, such as Backspace, and shortcuts skip the filter and reach the
    // base class.
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable && !admits(typed)) {
        QApplication::beep();
        Q_EMIT keyRefused();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void StepsField::focusOutEvent(QFocusEvent *event)
{
    // Clamped before the base class handles the focus change; text that does not parse is left as
    // it is.
    if (const auto number = parseInteger(text());
        number && (*number < Minimum || *number > Maximum))
        setText(QString::number(std::clamp(*number, Minimum, Maximum)));
    QAbstractSpinBox::focusOutEvent(event);
}
