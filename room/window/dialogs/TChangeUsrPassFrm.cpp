/*
 * Lets the user change the room password: three masked inputs, a box that reveals them and a
 * button that checks and sends. ChangeBtnClick leaves the judgement to CheckPasswordChange; a
 * refusal shows its message and keeps the dialog open with its inputs, while any other outcome
 * closes it.
 */
#include "room/window/dialogs/TChangeUsrPassFrm.h"

#include "room/core/Constant.h"
#include "room/core/UiText.h"
#include "room/window/dialogs/lines/DialogTexts.h"
#include "room/window/theme/GlassButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TChangeUsrPassFrm::TChangeUsrPassFrm(QWidget *parent) : TSmallDialog("changePassPage", QSize(264, 275), parent)
{
    setObjectName(QStringLiteral("ChangeUsrPassFrm"));
    auto *layout = new QVBoxLayout(Containers);
    layout->setContentsMargins(10, 8, 10, 6);
    layout->setSpacing(3);
    // Takes the member pointers by reference because it creates the widgets and stores them there.
    // The edit starts without a parent and gets one in Framed. The order of the calls below is the
    // order on screen.
    auto row = [&](QLabel *&label, QLineEdit *&edit, const char *labelName, const char *editName,
                   const char *frameName) {
        label = AddLabel(labelName);
        edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(editName));
        edit->setFrame(false);
        edit->setMinimumHeight(24);
        // As the login window's password boxes.
        edit->setEchoMode(QLineEdit::Password);
        layout->addWidget(label);
        layout->addWidget(Framed(edit, frameName));
        layout->addSpacing(3);
    };
    row(Label2, Edoldpass, "Label2", "Edoldpass", "EdoldpassFrame");
    row(Label3, Ednewpass, "Label3", "Ednewpass", "EdnewpassFrame");
    row(Label4, EdNewpassRepeat, "Label4", "EdNewpassRepeat", "EdNewpassRepeatFrame");
    ShowPassChk = new QCheckBox(Containers);
    ShowPassChk->setObjectName(QStringLiteral("ShowPassChk"));
    connect(ShowPassChk, &QCheckBox::clicked, this, &TChangeUsrPassFrm::ShowPassChkClick);
    layout->addWidget(ShowPassChk);
    layout->addStretch(1);

    ChangeBtn = AddActionButton("ChangeBtn");
    connect(ChangeBtn, &QToolButton::clicked, this, &TChangeUsrPassFrm::ChangeBtnClick);
    // Needs every widget above to exist. FormShow sets the captions again at each show, which
    // picks up a changed language.
    ApplyCaptions();
}

void TChangeUsrPassFrm::ApplyCaptions()
{
    Label1->setText(Tr(u"Change Password", u"تغير كلمة المرور"));
    Label2->setText(Tr(u"Old Password", u"كلمة المرور القديمة"));
    Label3->setText(Tr(u"New Password", u"كلمة المرور الجديدة"));
    Label4->setText(Tr(u"Repeat Password", u"أعادة كتابة كلمة المرور الجديدة"));
    ChangeBtn->setText(Tr(u"Change", u"تغير"));
    CloseBtn->setText(Tr(u"Close", u"الغاء"));
    ShowPassChk->setText(Tr(u"Show Password", u"أظهار كلمة المرور"));
}

void TChangeUsrPassFrm::ChangeBtnClick()
{
    const QString oldPassword = Edoldpass->text();
    const QString newPassword = Ednewpass->text();
    const QString repeat = EdNewpassRepeat->text();
    const TPasswordRefusal refusal = CheckPasswordChange(oldPassword, newPassword, repeat, Constant::MemberPassword);
    if (refusal != TPasswordRefusal::None) {
        ShowInputError(PasswordRefusalMessage(refusal));
        return;
    }
    // The client does not wait for an answer; a line that cannot be written
    // changes nothing.
    if (RoomWindowExists() && Constant::TcpConnected.load() == 1) {
        // The line is built from the local copies, so replacing the session's password first does
        // not alter the old password that is sent.
        Constant::MemberPassword = newPassword;
        emit sendLine(ChangePasswordLine(oldPassword, newPassword, repeat));
    }
    close();
}

void TChangeUsrPassFrm::ShowPassChkClick()
{
    // One mode goes to all three inputs, so they are hidden or readable together.
    const QLineEdit::EchoMode mode = ShowPassChk->isChecked() ? QLineEdit::Normal : QLineEdit::Password;
    for (QLineEdit *edit : {Edoldpass, Ednewpass, EdNewpassRepeat})
        edit->setEchoMode(mode);
}

void TChangeUsrPassFrm::ClearGlobal()
{
    // The QPointer would become null by itself only on deletion, which Qt defers after close().
    // Clearing it here keeps a closing dialog from being found and reused.
    if (ChangeUsrPassFrm == this)
        ChangeUsrPassFrm = nullptr;
}
