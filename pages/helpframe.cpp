/*
 * Fills a scrolling page with four headed text blocks read from resources, between a hide button
 * at the top and one at the bottom. Construction fixes just the content height; the elements are
 * made when the base class calls buildContents.
 */
#include "helpframe.h"

#include <QLabel>
#include <QPushButton>

// The height ends with the lower hide button: 876 + 25 = 901. Moving that button means changing
// this number.
THelpFrame::THelpFrame(QWidget *parent)
    : GuidePage(901, parent)
{ }

void THelpFrame::buildContents()
{
    // The trailing spaces carry the underline across the page.
    Label1 = addHeading("Label1", tr("Help me to use Lirenza:").leftJustified(77), 16, 16);
    HideButton = addHideButton("HideButton", 0, true, &THelpFrame::HideButtonClick);
    Memo1 = addTextBlock("Memo1", QStringLiteral(":/texts/help1.txt"), {16, 48, 609, 105});
    Bevel1 = addRule("Bevel1", {16, 154, 617, 2});
    Label2 = addHeading("Label2", tr("Inserting chords in Lirenza:"), 16, 176);
    Memo2 = addTextBlock("Memo2", QStringLiteral(":/texts/help2.txt"), {24, 208, 601, 153});
    Label3 = addHeading("Label3", tr("Changing the transposing-options."), 16, 360);
    // Ends at 392 + 277 = 669, just above the next heading at 672; a longer text needs everything
    // below it moved.
    Memo3 = addTextBlock("Memo3", QStringLiteral(":/texts/help3.txt"), {24, 392, 601, 277});
    Label4 = addHeading("Label4", tr("Transposing and exporting the chords:"), 16, 672);
    Memo4 = addTextBlock("Memo4", QStringLiteral(":/texts/help4.txt"), {24, 700, 585, 166});
    HideButton2 = addHideButton("HideButton2", 876, true, &THelpFrame::HideButtonClick);

    // Each text block is announced by the heading it stands under.
    Memo1->setAccessibleName(tr("Help me to use Lirenza"));
    Memo2->setAccessibleName(tr("Inserting chords in Lirenza"));
    Memo3->setAccessibleName(tr("Changing the transposing-options"));
    Memo4->setAccessibleName(tr("Transposing and exporting the chords"));

    // Tab follows the page from top to bottom.
    setFocusOrder({HideButton, Memo1, Memo2, Memo3, Memo4, HideButton2});
}

void THelpFrame::HideButtonClick()
{
    hide();
}
