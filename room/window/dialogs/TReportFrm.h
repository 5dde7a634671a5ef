#pragma once
// The problem report: a text of up to 250 characters to the support, under
// the report terms (Label3). The edit has no Enter shortcut.
#include "room/window/dialogs/SmallDialog.h"

#include <QPointer>

class TReportFrm : public TSmallDialog
{
    Q_OBJECT
public:
    explicit TReportFrm(QWidget *parent = nullptr);

    // Handlers.
    void SendBtnClick();

    TVistaPanel *&BroadCastPage = Page;
    QLabel *Label2 = nullptr;
    QLineEdit *EdMsg = nullptr;
    QLabel *Label3 = nullptr;
    TGlassButton *SendBtn = nullptr;

protected:
    void ApplyCaptions() override;
    void ClearGlobal() override;
};

inline QPointer<TReportFrm> ReportFrm;
