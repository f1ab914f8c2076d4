// The NWC guide page: how to write chord names in NoteWorthy Composer's lyric line.
#pragma once

#include "guidepage.h"

class QFrame;
class QLabel;

class TNWCFrame : public GuidePage
{
    Q_OBJECT
public:
    explicit TNWCFrame(QWidget *parent = nullptr);

    // Hides the page, then scrolls it back so that it opens at its top the next time.
    void HideButton2Click();

    QLabel *Label1;
    QLabel *Label5;
    QLabel *Label7;
    QLabel *Label10;
    QLabel *Label11;
    QLabel *Label14;
    QLabel *Label15;
    QLabel *Label16;
    QLabel *Image1;
    QLabel *Image2;
    QLabel *Image3;
    GuideTextBlock *Memo1;
    GuideTextBlock *Memo2;
    GuideTextBlock *Memo3;
    GuideTextBlock *Memo4;
    QFrame *Bevel1;
    QPushButton *HideButton;
    QPushButton *HideButton2;
};
