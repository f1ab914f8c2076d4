/*
 * Fills a scrolling page with numbered text blocks, captioned figures and closing remarks, with a
 * hide button at either end. The base class asks for the contents through buildContents on the
 * first showing and keeps them afterwards, so hiding resets nothing but the scroll position.
 */
#include "nwcframe.h"

#include <QLabel>
#include <QPushButton>

// The content ends with the lower hide button: 1211 + 25 = 1236.
TNWCFrame::TNWCFrame(QWidget *parent)
    : GuidePage(1236, parent)
{ }

void TNWCFrame::buildContents()
{
    // The trailing spaces carry the underline across the page.
    Label1 = addHeading(
        "Label1", tr("About writing chords in NoteWorthy Composer:").leftJustified(75), 16, 16);
    // Both hide buttons run the same handler.
    HideButton = addHideButton("HideButton", 0, true, &TNWCFrame::HideButton2Click);
    Memo1 = addTextBlock("Memo1", QStringLiteral(":/texts/nwc1.txt"), {16, 48, 609, 89});
    Bevel1 = addRule("Bevel1", {16, 138, 601, 2});
    Label5 = addLabel("Label5", QStringLiteral("1)  "), 16, 160);
    // Ends at 160 + 145 = 305, one pixel above the caption at 306.
    Memo2 = addTextBlock("Memo2", QStringLiteral(":/texts/nwc2.txt"), {40, 160, 585, 145});
    Label7 = addCaption("Label7", tr("Fig. 1"), 40, 306);
    Image1 = addPicture("Image1", QStringLiteral(":/pictures/figure1.jpg"), 40, 320);
    Memo3 = addTextBlock("Memo3", QStringLiteral(":/texts/nwc3.txt"), {40, 560, 585, 81});
    Label10 = addCaption("Label10", tr(" Fig. 2 "), 41, 642);
    Label11 = addCaption("Label11", tr(" Fig. 3 "), 337, 642);
    // One picture holds two figures, which is why two captions stand side by side above it, at 41
    // and 337.
    Image2 = addPicture("Image2", QStringLiteral(":/pictures/figure23.jpg"), 40, 656);
    Memo4 = addTextBlock("Memo4", QStringLiteral(":/texts/nwc4.txt"), {40, 928, 585, 77});
    Label16 = addCaption("Label16", tr("Fig.4"), 48, 1002);
    Image3 = addPicture("Image3", QStringLiteral(":/pictures/figure4.jpg"), 40, 1016);
    Label14 = addLabel(
        "Label14", tr("Remember to mute the \"chords-staff\" before starting playback."), 40, 1156);
    Label15 = addLabel("Label15", tr("Good luck, composing!"), 40, 1188);
    HideButton2 = addHideButton("HideButton2", 1211, false, &TNWCFrame::HideButton2Click);

    // The text blocks by what they tell, the figures by their captions.
    Memo1->setAccessibleName(tr("About writing chords in NoteWorthy Composer"));
    Memo2->setAccessibleName(tr("1) Setting up a melody staff and a chord staff"));
    Memo3->setAccessibleName(tr("Writing the chords as lyrics"));
    Memo4->setAccessibleName(tr("Layering the chord staff with the melody staff"));
    Image1->setAccessibleName(tr("Fig. 1"));
    Image2->setAccessibleName(tr("Fig. 2 and Fig. 3"));
    Image3->setAccessibleName(tr("Fig. 4"));

    // Both hide buttons come before the text blocks, so Tab goes from the top button straight to
    // the bottom one.
    setFocusOrder({HideButton, HideButton2, Memo1, Memo2, Memo3, Memo4});
}

void TNWCFrame::HideButton2Click()
{
    hide();
    // The built page lives on while hidden, so without this it would reopen where the reader left
    // it.
    setScrollPosition(0);
}
