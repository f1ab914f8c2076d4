// The modal About box: the program's name and version, its maker and author, and two links.
#pragma once

#include <QDialog>

class AnimatedPicture;
class ClickLabel;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *owner);
    ~TAboutBox() override;

    // The widgets are created in the constructor and owned by their Qt parents, so nothing else
    // may delete them.
    QWidget *MainPanel = nullptr;
    QWidget *ImagePanel = nullptr;
    AnimatedPicture *VrAnimate1 = nullptr;
    ClickLabel *Image1 = nullptr;
    QLabel *AndLabel = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Label1 = nullptr;
    // Inside the class this name hides the build setting called Version, which must be written
    // with its namespace.
    QLabel *Version = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Copyright = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Comments = nullptr;
    QLabel *Email = nullptr;
    ClickLabel *EmailAddress = nullptr;
    QLabel *Homepage = nullptr;
    ClickLabel *httpAddress = nullptr;
    QPushButton *OK = nullptr;

    void VrAnimate1Click();
    void EmailAddressClick();
    void httpAddressClick();
    void OKClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Run once each by the constructor, in this order. The panels come first as parents of the
    // head and lines; connectHandlers comes last because it uses the finished widgets.
    void createPanels();
    void createHead();
    void createLines();
    void createOkButton();
    void connectHandlers();
};
