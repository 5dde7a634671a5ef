// Voice devices and rates; the voice part fills these.
#include "room/window/Tchatu.h"

void Tchatu::FillAudioInList() { }

void Tchatu::FillAudioOutList() { }

void Tchatu::AudioInListChange() { }

void Tchatu::AudioOutListChange() { }

void Tchatu::SetRecQuality(const QString &quality) { Q_UNUSED(quality); }

void Tchatu::SetPlyQuality(const QString &quality) { Q_UNUSED(quality); }

void Tchatu::SetUPlyQuality(const QString &quality) { Q_UNUSED(quality); }

bool Tchatu::RecRunning() const { return false; }
