#include "room/window/profile/ChangeRegPassFrm.h"

#include "room/core/Constant.h"
#include "room/core/UiText.h"
#include "room/window/profile/ProfileWidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TChangeRegPassFrm::TChangeRegPassFrm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChangeRegPassFrm"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(20, 8, 20, 8);
    page->setSpacing(2);
    const struct {
        QLabel **label;
        const char *labelName;
        QLineEdit **edit;
        const char *editName;
        QString *value;
    } rows[] = {
        {&lblCurrent, "lblCurrent", &CurrentEd, "CurrentEd", &Constant::ChangeRegCurrentPass},
        {&lblNew, "lblNew", &NewPassED, "NewPassED", &Constant::ChangeRegNewPass},
        {&lblCode, "lblCode", &PassCodeED, "PassCodeED", &Constant::ChangeRegPassCode},
    };
    for (const auto &row : rows) {
        *row.label = PlainLabel(this, row.labelName);
        *row.edit = Named(new QLineEdit(this), row.editName);
        (*row.edit)->setEchoMode(QLineEdit::Password);
        QString *value = row.value;
        // CurrentEdChange, NewPassEDChange, PassCodeEDChange.
        connect(*row.edit, &QLineEdit::textChanged, this, [value](const QString &text) { *value = text; });
        page->addWidget(*row.label);
        page->addWidget(*row.edit);
        page->addSpacing(4);
    }
    page->addStretch(1);
}

TChangeRegPassFrm::~TChangeRegPassFrm()
{
    if (ChangeRegPassFrm == this)
        ChangeRegPassFrm = nullptr;
}

void TChangeRegPassFrm::FormShow()
{
    lblCurrent->setText(Tr(u"Current Password", u"كلمة المرور الحالية"));
    lblNew->setText(Tr(u"New Password", u"كلمة المرور الجديدة"));
    lblCode->setText(Tr(u"Pass Code", u"كود الأسم"));
    // The texts typed before a tab change are still the session's.
    CurrentEd->setText(Constant::ChangeRegCurrentPass);
    NewPassED->setText(Constant::ChangeRegNewPass);
    PassCodeED->setText(Constant::ChangeRegPassCode);
    setLayoutDirection(English() ? Qt::LeftToRight : Qt::RightToLeft);
}
