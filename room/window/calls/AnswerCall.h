#pragma once
// The callee's dialog: shown when a call comes in ("DoCall"), ringing every
// 5 s (the first ring 5 s later) until answered or closed. Answer asks the
// server to connect; the dialog stays open for the call. auserid is the
// caller's id. One at a time, in answercallFrm.
#include "room/window/calls/CallDialog.h"

#include <QPointer>

class TanswercallFrm : public TCallDialog
{
    Q_OBJECT
public:
    explicit TanswercallFrm(QWidget *parent = nullptr);

    TGlassButton *answerBtn = nullptr;

    void answerBtnClick();

signals:
    // The room window sends "1AnswerCall" with the caller's id.
    void answered(const QString &auserid);

protected:
    void closeEvent(QCloseEvent *event) override; // FormClose
};

inline QPointer<TanswercallFrm> answercallFrm;
