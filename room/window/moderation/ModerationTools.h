#pragma once
// The moderation tools of the room window on the frame's widgets and the
// menus' items: the rights' decision applied to them (ApplyRights), every
// tool connected to one handler by its name, and the gate button with its
// flashing timer TmrGtenotfiy.
//
// The handlers of the tools and of the server's moderation words are
// members of Tchatu (TchatuModeration.cpp, TchatuModerationLines.cpp).
#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class TGlassButton;
class TRoomFrame;
class TRoomMenus;
struct TRightsView;

class TModerationTools : public QObject
{
    Q_OBJECT
public:
    static constexpr int GateFlashInterval = 1000;

    TModerationTools(TRoomFrame &frame, TRoomMenus &menus, QObject *parent = nullptr);

    // Items shown or hidden, buttons enabled or not, as decided.
    void ApplyRightsView(const TRightsView &view);

    // Every sender tool (menu item or toolbar button) calls this with its
    // name when chosen; the other tools have their own handlers below.
    void SetToolHandler(std::function<void(const QString &tool)> handler);
    void SetHandler(const QString &tool, std::function<void()> handler);

    // The gate button's flashing: TmrGtenotfiy flips GateButtonFlash and
    // draws the button highlighted (orange, glossy) or plain.
    QTimer *TmrGtenotfiy() const { return m_gateTimer; }
    bool GateButtonFlash = false;
    void TmrGtenotfiyTimer();
    void StartGateFlashing();
    // Stops the flashing and draws the button plain.
    void StopGateFlashing();
    static void PaintGateButton(TGlassButton &button, bool highlighted);

private:
    void Choose(const QString &tool);

    TRoomFrame &m_frame;
    TRoomMenus &m_menus;
    QTimer *m_gateTimer = nullptr;
    std::function<void(const QString &)> m_toolHandler;
};
