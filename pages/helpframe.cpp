#include "helpframe.h"

#include <QLabel>
#include <QPushButton>

THelpFrame::THelpFrame(QWidget *parent)
    : GuidePage(901, parent)
{
    Label1 = addHeading(QStringLiteral("Help me to use Lirenza:").leftJustified(77), 16, 16);
    HideButton = addHideButton(0, true);
    Memo1 = addTextBlock(QStringLiteral(":/texts/help1.txt"), {16, 48, 609, 105});
    Bevel1 = addRule({16, 154, 617, 2});
    Label2 = addHeading(QStringLiteral("Inserting chords in Lirenza:"), 16, 176);
    Memo2 = addTextBlock(QStringLiteral(":/texts/help2.txt"), {24, 208, 601, 153});
    Label3 = addHeading(QStringLiteral("Changing the transposing-options."), 16, 360);
    Memo3 = addTextBlock(QStringLiteral(":/texts/help3.txt"), {24, 392, 601, 277});
    Label4 = addHeading(QStringLiteral("Transposing and exporting the chords:"), 16, 672);
    Memo4 = addTextBlock(QStringLiteral(":/texts/help4.txt"), {24, 700, 585, 166});
    HideButton2 = addHideButton(876, true);

    setFocusOrder({HideButton, Memo1, Memo2, Memo3, Memo4, HideButton2});
    connect(HideButton, &QPushButton::clicked, this, &THelpFrame::HideButtonClick);
    connect(HideButton2, &QPushButton::clicked, this, &THelpFrame::HideButtonClick);
}

void THelpFrame::HideButtonClick()
{
    hide();
}
