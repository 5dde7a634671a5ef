#pragma once
// The gate window: the guests that wait at the room's gate, and the
// moderator's Approve, Reject and the two bans on the selected one. A
// borderless window on top, centred, dragged by its title. The room window
// creates it (on the first "GJoin" or its gate button), adds and removes
// the rows, paints it and shows it; each button sends its line for the
// focused row and removes that row at once, sent or not. The window stays
// open; closing it frees it with its rows.
//
// Reads Constant: MyRightSlots (the two ban buttons need BAN), UiLanguage.
#include "room/admin/base/AdminPage.h"
#include "room/admin/gate/GateUserData.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QListView;
class TGateRowsModel;
class TGlassButton;
class TVistaPanel;
struct TRoomColors;

class TGateFrm : public QWidget
{
    Q_OBJECT
public:
    // FormCreate. Lines go to the links' sink (none: nothing is sent).
    explicit TGateFrm(const TAdminLinks &links = {});
    ~TGateFrm() override;

    // A waiting guest at the end of the list.
    void Addgateuser(const QString &ausername, const QString &auserid, const QString &ausericon);
    // The first row of that id, letters compared without regard to case.
    void Removeusergate(const QString &auserid);

    void ApplyLanguage();
    // The room's colours as the room window paints the window: the main
    // panel in the border colour, the list's panel in the background
    // colour, both framed in the frame colour; the bottom bar in the frame
    // colour, the title in the font colour.
    void PaintRoomColours(const TRoomColors &colors);

    // Handlers.
    void ApprovebtnClick();
    void rejectBtnClick();
    void BannedBtnClick();
    void BanIpbtnClick();
    void PclosebtnClick();

    int RowCount() const;
    const TGateUserData *Row(int row) const;

    TVistaPanel *GateMainPanel = nullptr;
    QWidget *PnlTop = nullptr;
    QLabel *sounbtna = nullptr;
    QLabel *lblTitle = nullptr;
    TGlassButton *Pclosebtn = nullptr;
    TVistaPanel *GateContentPanel = nullptr;
    QListView *GateVD = nullptr;
    TVistaPanel *PnlButtom = nullptr;
    TGlassButton *BannedBtn = nullptr;
    TGlassButton *BanIpbtn = nullptr;
    TGlassButton *Approvebtn = nullptr;
    TGlassButton *rejectBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;   // FormShow
    void closeEvent(QCloseEvent *event) override; // FormClose

private:
    // The button's line for the focused row, then the row goes.
    void ActOnFocused(const char16_t *word, const QString &kind);

    TAdminLinks m_links;
    TGateRowsModel *m_rows = nullptr;
};

inline QPointer<TGateFrm> GateFrm;
