// The semitone field: a two-character spin field that may hold text that is not a number.
// Typing admits digits, signs and the decimal separator; the arrows count a non-number as 1;
// leaving the field brings a number outside the range to the nearer bound.
#pragma once

#include <QAbstractSpinBox>
#include <optional>

class StepsField : public QAbstractSpinBox
{
    Q_OBJECT

public:
    static constexpr int Minimum = 1;
    static constexpr int Maximum = 12;

    explicit StepsField(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    // Decimal digits after an optional "+" or "-", and nothing else.
    static std::optional<int> parseInteger(const QString &text);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;

Q_SIGNALS:
    // A typed character was refused (the field beeps).
    void keyRefused();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool admits(const QString &typed) const;
};
