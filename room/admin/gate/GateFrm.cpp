/*
 * Builds the gate window, keeps its waiting guests in a list model and turns a button press into
 * one line for the room's sink. Addgateuser puts a guest into TGateRowsModel, which the list view
 * reads for its rows and TGateRowDelegate reads directly to paint them. The button handlers meet
 * in ActOnFocused, which sends the line for the current row and drops that row. The model, view
 * and delegate share one vector of rows, so changes to it go through the model's Append and
 * Remove. The global GateFrm pointer is cleared on an accepted close and again, if still needed,
 * in the destructor.
 */
#include "room/admin/gate/GateFrm.h"

#include "room/admin/base/AdminLog.h"
#include "room/admin/base/AdminWidgets.h"
#include "room/admin/core/AdminPageRows.h"
#include "room/core/RightSlots.h"
#include "room/core/UiText.h"
#include "room/session/LineSink.h"
#include "room/ui/IconSets.h"
#include "room/window/alerts/AlertWindowPlacement.h"
#include "room/window/theme/GlassButton.h"
#include "room/window/theme/RoomColors.h"
#include "room/window/theme/VistaPanel.h"
#include "room/window/theme/WindowDrag.h"

#include <QAbstractListModel>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <vector>

// The picture is loaded only when GateIconNumber gives zero or more; otherwise Fuserimage stays
// null and the delegate leaves the icon out. The resource name takes the text as received, so "7"
// loads U7.png.
TGateUserData::TGateUserData(const QString &id, const QString &username, const QString &usericon)
    : Fid(id), Fusername(username), Fusericon(usericon)
{
    if (GateIconNumber(usericon) >= 0)
        Fuserimage = QPixmap(QStringLiteral(":/Uicons/U") + usericon + QStringLiteral(".png"));
}

// The waiting guests in arrival order.
class TGateRowsModel final : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // The new row's index is the count before the insert: with three rows it is 3. The push has to
    // stand between beginInsertRows and endInsertRows, or the view would lose step with the
    // vector. Ids are not compared, so the same guest added twice has two rows.
    void Append(TGateUserData row)
    {
        const int at = Count();
        beginInsertRows({}, at, at);
        m_rows.push_back(std::move(row));
        endInsertRows();
    }
    // A row outside the list is ignored, including the -1 that Find returns, so callers may pass
    // its result on unchecked.
    void Remove(int row)
    {
        if (row < 0 || row >= Count())
            return;
        beginRemoveRows({}, row, row);
        m_rows.erase(m_rows.begin() + row);
        endRemoveRows();
    }
    // Searches from the top, so of two rows with the same id the earlier one is found. Returns -1
    // when none matches.
    int Find(const QString &id) const
    {
        for (int row = 0; row < Count(); ++row)
            if (m_rows[std::size_t(row)].Fid.compare(id, Qt::CaseInsensitive) == 0)
                return row;
        return -1;
    }
    int Count() const { return int(m_rows.size()); }
    // The pointer leads into the vector and holds only until the next Append or Remove. Null for a
    // row out of range.
    const TGateUserData *Row(int row) const { return row >= 0 && row < Count() ? &m_rows[std::size_t(row)] : nullptr; }

    // A flat list: a valid parent is a row, and rows have no children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : Count(); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const TGateUserData *row = Row(index.row());
        if (!row)
            return {};
        // The delegate paints without these roles; they give the name to the view's keyboard
        // search and to screen readers.
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return row->Fusername;
        return {};
    }

private:
    std::vector<TGateUserData> m_rows;
};

namespace {

// Has to hold the text box of the delegate, which starts 10 px down and is 26 px high, so it ends
// at 36 of the 39.
constexpr int kRowHeight = 39;

// GateVDBeforeCellPaint: a white row, the name on one line with an ellipsis
// from x 33 to 187 px before the right edge, the icon at its own size on
// the left. The selected row is tinted so the focus can be seen.
class TGateRowDelegate final : public QStyledItemDelegate
{
public:
    TGateRowDelegate(TGateRowsModel *rows, QObject *parent) : QStyledItemDelegate(parent), m_rows(rows) { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TGateUserData *row = m_rows->Row(index.row());
        if (!row)
            return;
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(r, selected ? QColor(0xd6, 0xe8, 0xfa) : QColor(Qt::white));
        const QFont font = AdminFont(13);
        painter->setFont(font);
        painter->setPen(Qt::black);
        // Measured on the whole view when there is one, not on the row. A view 531 px wide leaves
        // 531 - 187 - 33 = 311 px for the name; a very narrow one gives 0 rather than a negative
        // width.
        const int width = option.widget ? option.widget->width() : r.width();
        const QRect text(33, r.top() + 10, qMax(0, width - 187 - 33), 26);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          QFontMetrics(font).elidedText(row->Fusername, Qt::ElideRight, text.width()));
        if (!row->Fuserimage.isNull()) {
            // The icon's top follows the font's height, not the picture's: a font 18 px high puts
            // it (24 - 18) / 2 = 3 px below the row's top.
            const int h = QFontMetrics(font).height();
            painter->drawPixmap(2, r.top() + (24 - h) / 2, row->Fuserimage);
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {100, kRowHeight}; }

private:
    TGateRowsModel *m_rows;
};

// Makes a bar button with its picture but no caption; ApplyLanguage sets that. The number picks
// the picture from GatePNGList.
TGlassButton *GateButton(QWidget *parent, const char *name, int width, int picture)
{
    auto *button = Named(new TGlassButton(parent), name);
    button->setFixedSize(width, 32);
    button->SetGlassColor(Qt::white);
    button->SetFontColor(Qt::black);
    button->setIcon(QIcon(RoomPicture(QStringLiteral("GatePNGList/%1").arg(picture), QSize(32, 32))));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

} // namespace

TGateFrm::TGateFrm(const TAdminLinks &links) : m_links(links)
{
    setObjectName(QStringLiteral("GateFrm"));
    setWindowTitle(QStringLiteral("Room Gate"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // An accepted close deletes the window, so it must be created with new, and no plain pointer
    // to it may be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(547, 286);
    setFont(AdminFont(11));

    GateMainPanel = Named(new TVistaPanel(this), "GateMainPanel");
    GateMainPanel->SetFill(Qt::white);
    GateMainPanel->SetFrameColor(QColor(0x80, 0x80, 0x80));
    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(GateMainPanel);

    PnlTop = Named(new QWidget(GateMainPanel), "PnlTop");
    PnlTop->setFixedHeight(30);
    sounbtna = Named(new QLabel(PnlTop), "sounbtna");
    sounbtna->setPixmap(RoomPicture(QStringLiteral("GateButton"), QSize(24, 24)));
    lblTitle = PlainLabel(PnlTop, "lblTitle");
    lblTitle->setFont(AdminFont(13));
    lblTitle->setCursor(Qt::SizeAllCursor);
    // lblTitleMouseDown: the left button drags the window.
    TDragHandle::MovesWindow(lblTitle);
    Pclosebtn = Named(new TGlassButton(PnlTop), "Pclosebtn");
    Pclosebtn->SetFlat(true);
    Pclosebtn->setIcon(QIcon(RoomPicture(QStringLiteral("Pclosebtn"), QSize(22, 24))));
    Pclosebtn->setIconSize(QSize(22, 24));
    Pclosebtn->setFixedSize(22, 24);
    Pclosebtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto *top = new QHBoxLayout(PnlTop);
    top->setContentsMargins(6, 3, 6, 3);
    top->setSpacing(6);
    top->addWidget(sounbtna);
    top->addWidget(lblTitle, 1);
    top->addWidget(Pclosebtn);

    GateContentPanel = Named(new TVistaPanel(GateMainPanel), "GateContentPanel");
    GateContentPanel->SetFill(Qt::white);
    GateContentPanel->SetFrameColor(QColor(0x80, 0x80, 0x80));
    // Owned by the window. The view and the delegate must be given this same model, as the
    // delegate looks rows up in it by the view's row number.
    m_rows = new TGateRowsModel(this);
    GateVD = Named(new QListView(GateContentPanel), "GateVD");
    GateVD->setModel(m_rows);
    GateVD->setItemDelegate(new TGateRowDelegate(m_rows, GateVD));
    GateVD->setSelectionMode(QAbstractItemView::SingleSelection);
    GateVD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Holds because sizeHint gives the same size for every row.
    GateVD->setUniformItemSizes(true);
    GateVD->setFont(AdminFont(13));
    GateVD->setFrameShape(QFrame::NoFrame);
    auto *content = new QVBoxLayout(GateContentPanel);
    content->setContentsMargins(2, 2, 2, 2);
    content->addWidget(GateVD);

    PnlButtom = Named(new TVistaPanel(GateMainPanel), "PnlButtom");
    PnlButtom->setFixedHeight(40);
    PnlButtom->SetFill(QColor(0x00, 0x80, 0x80));
    BannedBtn = GateButton(PnlButtom, "BannedBtn", 126, 0);
    BanIpbtn = GateButton(PnlButtom, "BanIpbtn", 114, 1);
    Approvebtn = GateButton(PnlButtom, "Approvebtn", 100, 2);
    rejectBtn = GateButton(PnlButtom, "rejectBtn", 100, 3);
    auto *bar = new QHBoxLayout(PnlButtom);
    bar->setContentsMargins(4, 4, 4, 4);
    bar->setSpacing(4);
    bar->addWidget(BannedBtn);
    bar->addWidget(BanIpbtn);
    bar->addStretch(1);
    bar->addWidget(Approvebtn);
    bar->addWidget(rejectBtn);

    auto *main = new QVBoxLayout(GateMainPanel);
    main->setContentsMargins(1, 0, 1, 1);
    main->setSpacing(0);
    main->addWidget(PnlTop);
    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(5, 0, 5, 5);
    middle->addWidget(GateContentPanel);
    main->addLayout(middle, 1);
    main->addWidget(PnlButtom);

    connect(Approvebtn, &QToolButton::clicked, this, &TGateFrm::ApprovebtnClick);
    connect(rejectBtn, &QToolButton::clicked, this, &TGateFrm::rejectBtnClick);
    connect(BannedBtn, &QToolButton::clicked, this, &TGateFrm::BannedBtnClick);
    connect(BanIpbtn, &QToolButton::clicked, this, &TGateFrm::BanIpbtnClick);
    connect(Pclosebtn, &QToolButton::clicked, this, &TGateFrm::PclosebtnClick);

    // FormCreate: the bans only with the BAN right.
    const bool mayBan = HoldsRight(u"BAN");
    // Decided once, as the window is built; showing it again does not read the right anew.
    BannedBtn->setVisible(mayBan);
    BanIpbtn->setVisible(mayBan);
    CentreOnDesktop(this);
}

// Covers a window deleted without being closed. The comparison leaves the pointer alone when it
// already names another window.
TGateFrm::~TGateFrm()
{
    if (GateFrm == this)
        GateFrm = nullptr;
}

void TGateFrm::Addgateuser(const QString &ausername, const QString &auserid, const QString &ausericon)
{
    // The order changes here: the name comes first in the call, the id first in the row.
    m_rows->Append(TGateUserData(auserid, ausername, ausericon));
}

void TGateFrm::Removeusergate(const QString &auserid) { m_rows->Remove(m_rows->Find(auserid)); }

int TGateFrm::RowCount() const { return m_rows->Count(); }

const TGateUserData *TGateFrm::Row(int row) const { return m_rows->Row(row); }

// Sets the captions, which the constructor leaves empty; showEvent runs it, so they follow the
// language in force when the window is shown.
void TGateFrm::ApplyLanguage()
{
    lblTitle->setText(Tr(u"Room Gate", u"بوابة الغرفة"));
    BannedBtn->setText(Tr(u"Banned HD", u"حظر جهاز"));
    BanIpbtn->setText(Tr(u"Banned Ip", u"حظر أيبي"));
    Approvebtn->setText(Tr(u"Approve", u"موافة"));
    rejectBtn->setText(Tr(u"Reject", u"رفض"));
}

void TGateFrm::PaintRoomColours(const TRoomColors &colors)
{
    GateMainPanel->SetPanelStyle(TVistaPanel::TPanelStyle::Gradient);
    // Four equal colours make the gradient one even colour.
    GateMainPanel->SetColors(colors.Border, colors.Border, colors.Border, colors.Border);
    GateMainPanel->SetFrameColor(colors.Frame);
    GateContentPanel->SetPanelStyle(TVistaPanel::TPanelStyle::Gradient);
    GateContentPanel->SetColors(colors.Background, colors.Background, colors.Background, colors.Background);
    GateContentPanel->SetFrameColor(colors.Frame);
    PnlButtom->SetFill(colors.Frame);
    PnlButtom->SetFrameColor(colors.Frame);
    QPalette title = lblTitle->palette();
    title.setColor(QPalette::WindowText, colors.Font);
    lblTitle->setPalette(title);
}

// Does the work of the four action buttons. With guest 17 current, BannedBtnClick sends the word
// Ban with the fields 17 and BANHD, while ApprovebtnClick sends ApproveG with 17 alone. Without a
// current row nothing happens. The id is copied before the row is removed, since row points into
// the model. On removal the view moves its current row to a neighbour, if there is one, so a
// second press acts on that guest.
void TGateFrm::ActOnFocused(const char16_t *word, const QString &kind)
{
    const QModelIndex current = GateVD->currentIndex();
    const TGateUserData *row = current.isValid() ? m_rows->Row(current.row()) : nullptr;
    if (!row)
        return;
    QStringList fields{row->Fid};
    if (!kind.isEmpty())
        fields.append(kind);
    if (m_links.Sink)
        m_links.Sink->SendDataLine(BuildClientLine(word, fields));
    // Gone at once, whether or not the line went out.
    m_rows->Remove(current.row());
}

void TGateFrm::ApprovebtnClick() { ActOnFocused(u"ApproveG", {}); }
void TGateFrm::rejectBtnClick() { ActOnFocused(u"RejectG", {}); }
void TGateFrm::BannedBtnClick() { ActOnFocused(u"Ban", QStringLiteral("BANHD")); }
void TGateFrm::BanIpbtnClick() { ActOnFocused(u"Ban", QStringLiteral("BANIP")); }

void TGateFrm::PclosebtnClick() { close(); }

void TGateFrm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as on restoring a minimised window, and
    // needs no new captions.
    if (!event->spontaneous())
        ApplyLanguage();
}

void TGateFrm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // WA_DeleteOnClose deletes the window later, not within this call. Clearing the pointer now
    // lets a new window take its place meanwhile, and the destructor's comparison then leaves that
    // one registered. A refused close keeps it.
    if (event->isAccepted() && GateFrm == this)
        GateFrm = nullptr;
}
