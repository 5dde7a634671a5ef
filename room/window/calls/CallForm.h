#pragma once
// The caller's dialog. Made hidden when a call is asked for; shown, with
// the ring at once and every 5 s, when the server says the callee rings
// ("CallReady"); its text names the callee while calling and once talking.
// auserid is the callee's id. One at a time, in CallFrm.
#include "room/window/calls/CallDialog.h"

#include <QPointer>

class TCallFrm : public TCallDialog
{
    Q_OBJECT
public:
    explicit TCallFrm(QWidget *parent = nullptr);

    // The Close caption in the interface language.
    void ApplyLanguage();

protected:
    void showEvent(QShowEvent *event) override;   // FormShow
    void closeEvent(QCloseEvent *event) override; // FormClose
};

inline QPointer<TCallFrm> CallFrm;
