// Windows opened from the room window's toolbar, menus and own-user button;
// their parts fill these.
#include "room/window/Tchatu.h"

void Tchatu::mebtnmainClick() { }

void Tchatu::C4Click() { }

void Tchatu::C6Click() { }

void Tchatu::R5Click() { }
