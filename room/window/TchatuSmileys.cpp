// The smiley pickers and the smiley folders: forwarded to the smileys piece.
#include "room/window/Tchatu.h"

#include "room/window/smileys/RoomSmileys.h"
#include "room/window/smileys/SmileyExtraction.h"

void Tchatu::HideForms() { m_smileys->HideForms(); }

void Tchatu::showsmileysfrm(QWidget *button) { m_smileys->showsmileysfrm(button); }

void Tchatu::SmilebtnClick() { m_smileys->SmilebtnClick(); }

void Tchatu::setSmiley(const QString &sSmiley)
{
    SmileySet(sSmiley);
    HideForms();
}

void Tchatu::SmileySet(const QString &Smiley) { m_smileys->SmileySet(Smiley); }

void Tchatu::SmileyUnpack(const QString &folder, const QString &setName)
{
    // The set's folder appears only once its thread has written it whole.
    m_smileys->extraction()->startSet(folder, setName);
}

void Tchatu::EndSmileyUnpack() { m_smileys->stopExtraction(); }

void Tchatu::ArrangeSmileyPickers() { m_smileys->ArrangeFloatingPanels(); }
