// The room's chat view (ChatWB); the chat view fills these.
#include "room/window/Tchatu.h"

void Tchatu::OpenBlankPage() { }

void Tchatu::WriteChatPage() { }
