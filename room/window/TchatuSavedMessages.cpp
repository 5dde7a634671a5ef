// The saved quick messages of the quote menu; the saved messages fill this.
#include "room/window/Tchatu.h"

void Tchatu::loadSavedMsgList() { }
