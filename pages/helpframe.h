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

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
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
