#pragma once
// The web engine under every chat view: one off-the-record profile shared by
// all views, so the room's view and the private views live in one renderer
// process, with no disk cache and no HTTP cache (pictures are kept decoded by
// the renderer while they are shown).

class QWebEngineProfile;

// Runs before the application object exists (it also runs by itself before
// main() in every program that links the chat view): registers the "txt"
// link scheme, chooses the process model and, only when the program runs as
// root (where the engine's sandbox cannot start), turns the sandbox off.
void PrepareChatEngine();

// The shared profile (created on first use, owned by the application).
QWebEngineProfile *ChatEngineProfile();

// Gives memory the program has freed back to the system (the text of many
// appended lines passes through this process on its way to the renderer).
void ReturnFreedMemory();
