#pragma once
// Session state that names widgets. It lives with the windows and reopens
// the namespace, so the core session state needs no widget library.
#include <QList>

#include <memory>

class QWidget;

namespace Constant {

// The open private chat windows, held by the room window.
inline std::unique_ptr<QList<QWidget *>> PrivateWindows;

} // namespace Constant
