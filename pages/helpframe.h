// The help page: how to bring chords in, how the options work, how to transpose and export.
#pragma once

#include "guidepage.h"

class QFrame;
class QLabel;

class THelpFrame : public GuidePage
{
    Q_OBJECT
public:
    explicit THelpFrame(QWidget *parent = nullptr);

    // Hides the page; its scroll position stays for the next showing.
    void HideButtonClick();

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    GuideTextBlock *Memo1;
    GuideTextBlock *Memo2;
    GuideTextBlock *Memo3;
    GuideTextBlock *Memo4;
    QFrame *Bevel1;
    QPushButton *HideButton;
    QPushButton *HideButton2;
};
