// The smiley pickers and the smiley folders; the smileys fill these.
#include "room/window/Tchatu.h"

void Tchatu::HideForms() { }

void Tchatu::SmileyUnpack(const QString &folder, const QString &setName)
{
    Q_UNUSED(folder);
    Q_UNUSED(setName);
}

void Tchatu::EndSmileyUnpack() { }

void Tchatu::ArrangeSmileyPickers() { }
