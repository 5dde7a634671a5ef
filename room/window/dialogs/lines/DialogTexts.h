#pragma once
// The texts of the small dialogs in the interface language ("0" English,
// any other value Arabic): the message boxes of their input errors, the
// report terms and the meeting invitation.
#include "room/window/dialogs/lines/DialogLines.h"

#include <QString>

// "Maximum Message Length is 250".
QString TooLongMessage();
// The box of a refused password change ("" for None).
QString PasswordRefusalMessage(TPasswordRefusal refusal);
// The report dialog's terms, lines separated by CR LF.
QString ReportTerms();
QString ReportTermsEnglish();
QString ReportTermsArabic();
// The invitation: inviter + " Invited You To Join Meeting ", and the
// captions of its two buttons.
QString MeetingInvitationText(const QString &inviter);
QString AcceptCaption();
QString RejectCaption();
