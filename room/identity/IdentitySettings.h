#pragma once
#include <QString>

// Checks, once at start, that the stored texts of the deployment settings
// open: the four codec settings to words the codec knows, the machine
// identifier's three names to usable names. Returns an empty text when they
// do, otherwise a message for the user (it never shows a setting's value).
QString CheckIdentitySettings();
