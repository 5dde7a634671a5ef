#pragma once
// The open private windows, one per partner id (the room window's tabs
// show them). It owns its windows: removing one frees it; clearWindow
// frees them all from the last to the first. The room window makes the one
// list, PrivateWindows, at its creation and frees it at its destruction.
#include "room/window/privates/TPmwindow.h"
#include "room/window/privates/core/PrivateWindowList.h"

#include <memory>

class TPrivateWindows : public TPrivateWindowList<TPmwindow>
{
public:
    // Each window is made with the host that reaches the room window.
    explicit TPrivateWindows(const TPmwindowHost &host)
        : TPrivateWindowList<TPmwindow>([host] { return std::make_unique<TPmwindow>(host); })
    { }
};

namespace Constant {
// The open private chat windows, held by the room window.
inline std::unique_ptr<TPrivateWindows> PrivateWindows;
} // namespace Constant
