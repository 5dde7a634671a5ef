/*
 * Builds the General page and fills it with the room's data. The constructor lays out two blocks
 * of empty labels, with HeadingBar making the white strips and TextLine the rows below them. Texts
 * arrive later: load() calls ApplyLanguage, which writes caption and value together, so a change
 * of language and a refresh of the data are the same step.
 */
#include "room/admin/GenFrm.h"

#include "room/admin/base/AdminWidgets.h"
#include "room/core/Constant.h"
#include "room/core/UiText.h"

#include <QVBoxLayout>

namespace {

// Returns the bar and passes its label back through heading, because the page keeps both in
// fields.
QWidget *HeadingBar(QWidget *parent, const char *name, QLabel **heading, const char *headingName)
{
    auto *bar = Named(new QWidget(parent), name);
    bar->setFixedHeight(33);
    // A plain child widget does not paint a background of its own, so without this the white set
    // below would not show.
    bar->setAutoFillBackground(true);
    QPalette white = bar->palette();
    white.setColor(QPalette::Window, Qt::white);
    bar->setPalette(white);
    *heading = PlainLabel(bar, headingName);
    (*heading)->setFont(AdminFont(12, true));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 0, 10, 0);
    row->addWidget(*heading);
    return bar;
}

// The label joins the column as it is made, so the order of the calls is the order of the rows on
// the page.
QLabel *TextLine(QWidget *parent, QVBoxLayout *column, const char *name, const QColor &colour = Qt::black)
{
    QLabel *label = PlainLabel(parent, name);
    label->setFixedHeight(22);
    label->setContentsMargins(15, 0, 0, 0);
    label->setFont(AdminFont(12));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    column->addWidget(label);
    return label;
}

} // namespace

TGenFrm::TGenFrm(const TAdminLinks &links) : TAdminPage(links, QStringLiteral("GenFrm"))
{
    PnlContentdetails = Named(new QWidget(this), "PnlContentdetails");
    // The bar of 33, the gap of 6 and five rows of 22 need 149 pixels; the other 36 go to the
    // stretch at the end of this block.
    PnlContentdetails->setFixedHeight(185);
    auto *upper = new QVBoxLayout(PnlContentdetails);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->setSpacing(0);
    PnlTop = HeadingBar(PnlContentdetails, "PnlTop", &Label1, "Label1");
    upper->addWidget(PnlTop);
    upper->addSpacing(6);
    lblrname = TextLine(PnlContentdetails, upper, "lblrname");
    lblrowner = TextLine(PnlContentdetails, upper, "lblrowner");
    lblrmail = TextLine(PnlContentdetails, upper, "lblrmail");
    lblrCapacity = TextLine(PnlContentdetails, upper, "lblrCapacity");
    lblrExpire = TextLine(PnlContentdetails, upper, "lblrExpire");
    upper->addStretch(1);

    Panel1 = Named(new QWidget(this), "Panel1");
    auto *lower = new QVBoxLayout(Panel1);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->setSpacing(0);
    Panel2 = HeadingBar(Panel1, "Panel2", &Label2, "Label2");
    lower->addWidget(Panel2);
    lower->addSpacing(6);
    memlimit = TextLine(Panel1, lower, "memlimit", QColor(0x94, 0x28, 0xff));
    AdministratorLimit = TextLine(Panel1, lower, "AdministratorLimit", QColor(0x00, 0x00, 0xff));
    superadminlimits = TextLine(Panel1, lower, "superadminlimits", QColor(0x00, 0x80, 0x40));
    Masterslimit = TextLine(Panel1, lower, "Masterslimit", QColor(0xd7, 0x00, 0x00));
    lower->addStretch(1);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(PnlContentdetails);
    // The stretch of 1 gives the limits block all the height that the fixed upper block leaves.
    page->addWidget(Panel1, 1);
}

void TGenFrm::load() { ApplyLanguage(); }

void TGenFrm::ApplyLanguage()
{
    using namespace Constant;
    Label1->setText(Tr(u"Room Details", u"معلومات الغرفة"));
    Label2->setText(Tr(u"Account Limits", u"معلومات الحساب"));
    // Shown as the server sent them, after the caption.
    lblrname->setText(Tr(u"Room Name : ", u"أسم الغرفة : ") + RoomName);
    lblrExpire->setText(Tr(u"Expiry : ", u"تاريخ الأنتهاء : ") + RoomExpiry);
    lblrCapacity->setText(Tr(u"Room Capacity : ", u"مساحة الغرفة : ") + RoomCapacity);
    lblrmail->setText(Tr(u"Room Email : ", u"البريد الألكتروني : ") + RoomEmail);
    lblrowner->setText(Tr(u"Room Owner : ", u"صاحب الغرفة : ") + RoomOwner);
    memlimit->setText(Tr(u"Members : ", u"ممبر : ") + MembersLimit);
    AdministratorLimit->setText(Tr(u"Administrators : ", u"أدمن : ") + AdministratorsLimit);
    superadminlimits->setText(Tr(u"SuperAdmins : ", u"سوبر أدمن : ") + SuperAdminsLimit);
    Masterslimit->setText(Tr(u"Masters : ", u"ماستر : ") + MastersLimit);
}

void TGenFrm::FormClose()
{
    // When the Room Manager closes the page, GenFrm is empty already. The comparison matters for
    // other closes: it clears the page's own entry and leaves that of a different page alone.
    if (GenFrm == this)
        GenFrm = nullptr;
}
