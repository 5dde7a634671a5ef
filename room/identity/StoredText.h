#pragma once
#include <QString>

// Stored texts: settings kept enciphered in deployment.ini. A stored text is
// the Base64 of AES-256 CFB-8 ciphertext; the key is the SHA-256 of the
// passphrase's UTF-8 bytes and the IV the encryption of one zero block under
// that key. The passphrase is kept letter-shifted by a key of capitals.

// a modulo n in 0 .. n - 1 for positive n (0 when n is not positive).
int FloorMod(int a, int n);

// Shifts every letter of text back by the key letter at its position (the
// position counts every character; the key repeats). From the key's first
// character that is not a capital letter on, the shift is 0.
QString LetterShiftDecode(const QString &text, const QString &key);

// The inverse of LetterShiftDecode, for making a deployment's scrambled text.
QString LetterShiftEncode(const QString &text, const QString &key);

// Opens a stored text with the passphrase taken from the process-wide
// deployment settings. A text that is not Base64 or does not open to UTF-8
// gives an empty result and *ok false.
QString OpenStoredText(const QString &stored, bool *ok = nullptr);

// The same with an explicit passphrase.
QString OpenStoredTextWith(const QString &stored, const QString &passphrase, bool *ok = nullptr);

// Makes a stored text of plain under passphrase (the deployment tool's job).
QString SealStoredText(const QString &plain, const QString &passphrase);
