#include "room/window/profile/StatusForm.h"

#include "room/core/Constant.h"
#include "room/core/UiText.h"
#include "room/ui/IconSets.h"
#include "room/window/profile/ProfileWidgets.h"
#include "room/window/profile/core/ProfileRules.h"
#include "room/window/theme/GlassButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QPixmap CheckPicture(bool chosen)
{
    return RoomPicture(chosen ? QStringLiteral("CheckboxesImgs/0") : QStringLiteral("CheckboxesImgs/1"), QSize(20, 20));
}

TGlassButton *ArrowButton(QWidget *parent, const char *name)
{
    auto *button = Named(new TGlassButton(parent), name);
    button->SetFlat(true);
    button->setIcon(QIcon(RoomPicture(QString::fromLatin1(name), QSize(24, 24))));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setFixedSize(30, 35);
    return button;
}

} // namespace

TstatusForm::TstatusForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("statusForm"));
    pnlUsericon = Named(new QWidget(this), "pnlUsericon");
    Prevbtn = ArrowButton(pnlUsericon, "Prevbtn");
    connect(Prevbtn, &QToolButton::clicked, this, &TstatusForm::PrevbtnClick);
    ProfileimageBtn = Named(new TGlassButton(pnlUsericon), "ProfileimageBtn");
    ProfileimageBtn->SetFlat(true);
    ProfileimageBtn->setFixedSize(35, 35);
    ProfileimageBtn->setIconSize(QSize(28, 28));
    ProfileimageBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    NextBtn = ArrowButton(pnlUsericon, "NextBtn");
    connect(NextBtn, &QToolButton::clicked, this, &TstatusForm::NextBtnClick);
    auto *icons = new QHBoxLayout(pnlUsericon);
    icons->setContentsMargins(0, 0, 0, 0);
    icons->addStretch(1);
    icons->addWidget(Prevbtn);
    icons->addWidget(ProfileimageBtn);
    icons->addWidget(NextBtn);
    icons->addStretch(1);

    blckPrivate = Named(new QCheckBox(this), "blckPrivate");
    connect(blckPrivate, &QCheckBox::clicked, this, &TstatusForm::blckPrivateClick);

    const char *names[StatusCount] = {"btnav", "btnaway", "btnbusy", "btnPhone", "btnEating", "btnsleep"};
    TGlassButton **targets[StatusCount] = {&btnav, &btnaway, &btnbusy, &btnPhone, &btnEating, &btnsleep};
    auto *statuses = new QGridLayout;
    statuses->setSpacing(4);
    for (int i = 0; i < StatusCount; ++i) {
        auto *button = Named(new TGlassButton(this), names[i]);
        // A light face, so the caption shows without the mouse over it.
        button->SetGlassColor(QColor(0xee, 0xf2, 0xf8));
        button->SetFontColor(QColor(0x1b, 0x1b, 0x1b));
        button->SetContentLeft(true);
        button->setIconSize(QSize(20, 20));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setFixedHeight(26);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QToolButton::clicked, this, [this, i] { StatusClick(i); });
        *targets[i] = button;
        m_statusButtons.append(button);
        statuses->addWidget(button, i / 3, i % 3);
    }

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(10, 6, 10, 6);
    page->setSpacing(6);
    page->addWidget(pnlUsericon);
    page->addLayout(statuses);
    page->addWidget(blckPrivate, 0, Qt::AlignHCenter);
    page->addStretch(1);
}

TstatusForm::~TstatusForm()
{
    if (statusForm == this)
        statusForm = nullptr;
}

void TstatusForm::FormShow()
{
    using namespace Constant;
    ShowIcon();
    blckPrivate->setChecked(BlockPrivate == u"YES");
    MarkStatus(MyStatus.size() == 1 ? MyStatus[0].unicode() - u'0' : -1);
    for (int i = 0; i < StatusCount; ++i)
        m_statusButtons[i]->setText(StatusCaption(i));
    blckPrivate->setText(Tr(u"Block Private", u"منع الخاص"));
    setLayoutDirection(English() ? Qt::LeftToRight : Qt::RightToLeft);
}

void TstatusForm::ShowIcon()
{
    const bool newSet = IsNewIconStyle(Constant::IconStyle);
    ProfileimageBtn->setIconSize(UserIconSize(newSet));
    const int index = IconIndex(Constant::MyIcon);
    if (index >= 0)
        ProfileimageBtn->setIcon(QIcon(UserIcon(newSet, index)));
}

void TstatusForm::NextBtnClick()
{
    Constant::MyIcon = NextIcon(Constant::MyIcon);
    ShowIcon();
}

void TstatusForm::PrevbtnClick()
{
    Constant::MyIcon = PrevIcon(Constant::MyIcon);
    ShowIcon();
}

void TstatusForm::blckPrivateClick()
{
    Constant::BlockPrivate = blckPrivate->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO");
}

void TstatusForm::StatusClick(int status)
{
    if (status < 0 || status >= StatusCount)
        return;
    MarkStatus(status);
    Constant::MyStatus = QString::number(status);
}

void TstatusForm::MarkStatus(int status)
{
    m_marked = status >= 0 && status < StatusCount ? status : -1;
    for (int i = 0; i < StatusCount; ++i)
        m_statusButtons[i]->setIcon(QIcon(CheckPicture(i == m_marked)));
}

int TstatusForm::MarkedStatus() const { return m_marked; }
