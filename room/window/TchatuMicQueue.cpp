// The microphone queue and the talk timers; the microphone queue fills this.
#include "room/window/Tchatu.h"

void Tchatu::StartTalkTimers() { }
void Tchatu::StopTalkerCountdown() { }
void Tchatu::StartUpdateTlkTimer() { }
