/*
 * Defines the lobby's log category, which shows warnings and worse by default.
 */
#include "lobby/core/LobbyLog.h"

Q_LOGGING_CATEGORY(lcLobby, "varnesk.lobby.core", QtWarningMsg)
