#pragma once
// The Room Manager: a borderless window that stays on top, with a column of
// seven page buttons and a content area showing exactly one page. A page is
// created when its button is pressed and freed when another is chosen or the
// window closes; the account dialog closes with the pages. The room window
// opens it (Tchatu::ShowRoomManager), paints it and disables the buttons
// whose right the own user lacks.
//
// Reads Constant: MyRightSlots, UiLanguage, RoomFrameColor, RoomFontColor
// (the page theme, read when a page opens).
#include "room/admin/base/AdminPage.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QVBoxLayout;
class TGlassButton;
class TVistaPanel;
struct TRoomColors;

class TAdminForm : public QWidget
{
    Q_OBJECT
public:
    // The pages in button order.
    enum TPage { General, Accounts, RoomSettings, Banned, LogHistory, Filter, Reports, PageCount };

    explicit TAdminForm(const TAdminLinks &links); // FormCreate: opens General
    ~TAdminForm() override;                         // FormDestroy: ClosePages

    // Button handlers.
    void GeneralBtnClick();
    void AccountsBtnClick();
    void RoomSettingsBtnClick();
    void BannedSettingsClick();
    void LogHistoryBtnClick();
    void FilterSetBtnClick();
    void AdminReportsBtnClick();
    void PclosebtnClick();

    void ApplyLanguage();
    // Closes every page and the account dialog; no button stays down.
    void ClosePages();

    // The room's colours on the window: the main panel's gradient in the
    // border colour, the content panel's in the background colour, both
    // framed in the frame colour; the menu in the frame colour; buttons and
    // title in the font colour.
    void PaintRoomColours(const TRoomColors &colors);
    // Buttons whose right the own user lacks are disabled; BothWays also
    // enables the ones whose right is held.
    enum class TRightsRule { DisableOnly, BothWays };
    void ApplyPageRights(TRightsRule rule);
    // The own rights changed ("updateMyuser"): the buttons follow both ways,
    // and a page whose right is gone closes (General is shown instead).
    void OwnRightsChanged();

    // The page shown, or PageCount for none.
    TPage CurrentPage() const { return m_current; }
    TGlassButton *PageButton(TPage page) const { return m_buttons[page]; }
    const TAdminLinks &Links() const { return m_links; }

    TVistaPanel *adminMainPanel = nullptr;
    QWidget *PnlTop = nullptr;
    QLabel *sounbtna = nullptr;
    QLabel *lblTitle = nullptr;
    TGlassButton *Pclosebtn = nullptr;
    TVistaPanel *AdminContentPanel = nullptr;
    TVistaPanel *AdminMenuPanel = nullptr;
    TGlassButton *GeneralBtn = nullptr;
    TGlassButton *AccountsBtn = nullptr;
    TGlassButton *RoomSettingsBtn = nullptr;
    TGlassButton *BannedSettings = nullptr;
    TGlassButton *LogHistoryBtn = nullptr;
    TGlassButton *FilterSetBtn = nullptr;
    TGlassButton *AdminReportsBtn = nullptr;
    TVistaPanel *AdminContentPage = nullptr;

protected:
    void showEvent(QShowEvent *event) override;   // FormShow
    void closeEvent(QCloseEvent *event) override; // FormClose

private:
    void OpenPage(TPage page);
    void ShowPage(TPage page, TAdminPage *content);
    static QString RightOf(TPage page);

    TAdminLinks m_links;
    std::array<TGlassButton *, PageCount> m_buttons{};
    QVBoxLayout *m_pageLayout = nullptr;
    TPage m_current = PageCount;
};

inline QPointer<TAdminForm> AdminForm;
