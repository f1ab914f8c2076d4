// The main window: command column, chord editor, options drawer, "Transposing" notice and the
// two guide pages, with the commands behind the buttons.
#pragma once

#include "openfiledialog.h"
#include "textfile.h"

#include <QString>
#include <QWidget>
#include <functional>

class BevelPanel;
class OpenFileDialog;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class StepsField;
class THelpFrame;
class TNWCFrame;

class TMainForm : public QWidget
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The options drawer's toggle, also run by HideButton.
    void OptionsButtonClick();
    void CloseOptionsDrawer();
    void HideGuidePages();

    void TransposeButtonClick();
    void Timer1Timer();
    void UndoButtonClick();

    void OpenButtonClick();
    // Opens a file as Open file does, without the dialog, which then starts at that file: the
    // file named on the command line and a file dropped on the window.
    void openFile(const QString &path);
    // The same for a full path given by its bytes, which need not be valid UTF-8: the command
    // line's file. Messages and the dialog show the name with replacement characters.
    void openFile(const QByteArray &fullPath);
    void PasteButtonClick();
    void CopyButtonClick();

    void HelpButtonClick();
    void AboutNWCButtonClick();
    void AboutButtonClick();

    static constexpr int DrawerOpenLeft = 2;
    static constexpr int DrawerClosedLeft = -175;
    // The Options button's caption tells the drawer's state.
    static QString closedDrawerCaption();
    static QString openDrawerCaption();

    // Areas, in the order they are created.
    THelpFrame *HelpFrame1 = nullptr;
    TNWCFrame *NWCFrame1 = nullptr;
    BevelPanel *TopPanel = nullptr;
    BevelPanel *LeftPanel = nullptr;
    BevelPanel *TransposingPanel = nullptr;
    BevelPanel *MainPanel = nullptr;

    // Title strip.
    QLabel *IconImage = nullptr;
    QLabel *NameLabel = nullptr;
    QLabel *VersionLabel = nullptr;
    QPushButton *AboutButton = nullptr;

    // Command column.
    QPushButton *OpenButton = nullptr;
    QPushButton *PasteButton = nullptr;
    QPushButton *CopyButton = nullptr;
    QPushButton *UndoButton = nullptr;
    QPushButton *OptionsButton = nullptr;
    QPushButton *AboutNWCButton = nullptr;
    QPushButton *HelpButton = nullptr;
    QPushButton *TransposeButton = nullptr;

    // Editor area and options drawer.
    BevelPanel *OptionsPanel = nullptr;
    QPlainTextEdit *TextMemo = nullptr;
    QLabel *OptionsLabel = nullptr;
    QGroupBox *SharpFlatGroupBox = nullptr;
    QRadioButton *SharpRadio = nullptr;
    QRadioButton *FlatRadio = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *HideButton = nullptr;
    QGroupBox *TransposingGroupBox = nullptr;
    QRadioButton *UpRadio = nullptr;
    QRadioButton *DownRadio = nullptr;
    QLabel *Label4 = nullptr;
    StepsField *Steps = nullptr;
    QGroupBox *BGroupBox = nullptr;
    QRadioButton *BRadio = nullptr;
    QRadioButton *HRadio = nullptr;

    // The notice.
    QLabel *Image = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

    QTimer *Timer1 = nullptr;
    OpenFileDialog *OpenDialog = nullptr;

    // The text from before the last transposition, and its result waiting for the timer.
    QString UndoText;
    QString ResultText;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The window and its controls, one table per area (mainformlayout.cpp).
    void createControls();
    void connectCommands();
    void FormCreate();

    void loadFile(const QString &path);
    bool drawerOpen() const;
    // Empties the editor and puts in the text that read gives, or reports its failure.
    void replaceEditorText(const std::function<lirenza::LoadedFile()> &read);
    void moveDrawer(int left);
    void slideDrawer(int from, int to, bool captionEachStep);
    // Hides the other page, then hides the page when it is shown or shows it.
    void toggleGuidePage(QWidget *page, QWidget *otherPage);
};
