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

    QLabel *Label1 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Image3 = nullptr;
    GuideTextBlock *Memo1 = nullptr;
    GuideTextBlock *Memo2 = nullptr;
    GuideTextBlock *Memo3 = nullptr;
    GuideTextBlock *Memo4 = nullptr;
    QFrame *Bevel1 = nullptr;
    QPushButton *HideButton = nullptr;
    QPushButton *HideButton2 = nullptr;

protected:
    void buildContents() override;
};
