#pragma once
// The "Change Password" page's checks and the registered name's password
// while a change waits for the server.
//
// Reads and writes Constant: RegPassword, ChangeRegCurrentPass,
// ChangeRegNewPass, ChangeRegPassCode, TcpConnected.
#include <QString>

enum class TPassCheck {
    Ok,
    MissingCurrent,
    MissingNew,
    MissingCode,
    WrongCurrent, // differs from RegPassword, letter case included
    BadCharacter, // a new password or pass code with "|" or a line break
};

// The checks in order; the first that fails is the answer.
TPassCheck CheckRegPasswordChange(const QString &current, const QString &newPassword, const QString &passCode,
                                  const QString &regPassword);
// The message of a failed check in the interface language.
QString PassCheckMessage(TPassCheck check);

// "1ChangeRegpass|" current, new, pass code "|".
QString PasswordChangeLine(const QString &current, const QString &newPassword, const QString &passCode);

// After "1ChangeRegpass" was sent: RegPassword becomes the new password and
// the old one is kept until the server's answer. Not sent (disconnected):
// nothing changes.
void PasswordChangeSent(const QString &newPassword);
// "INVPASSCODE" or "INVPASSADM": the old password comes back.
void PasswordChangeRefused();
bool PasswordChangePending();

// Zeroes and empties the three texts of the page.
void WipeChangeRegTexts();
