// The saved quick messages of the quote menu: forwarded to their piece.
#include "room/window/Tchatu.h"

#include "room/window/quickmsgs/QuickMessages.h"

void Tchatu::loadSavedMsgList() { m_quick->loadSavedMsgList(); }

void Tchatu::InsertSavedMessage(QAction *item) { m_quick->InsertSavedMessage(item); }
