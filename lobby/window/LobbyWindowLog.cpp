#include "lobby/window/LobbyWindowLog.h"

Q_LOGGING_CATEGORY(lcLobbyWindow, "varnesk.lobby.window", QtWarningMsg)
