// Every feature of the stand-in, once. Later features add one line each.
#include "AdminPagesCommands.h"
#include "GateCommands.h"
#include "RoomServer.h"

#include <iterator>

extern const TServerFeature RoomFeature;
extern const TServerFeature SmileyFeature;
extern const TServerFeature UsersFeature;
extern const TServerFeature AdminFeature;
extern const TServerFeature TextChatFeature;
extern const TServerFeature CallFeature;
extern const TServerFeature DialogFeature;
extern const TServerFeature GateFeature;
extern const TServerFeature AdminPagesFeature;
extern const TServerFeature MicQueueFeature;
extern const TServerFeature ModerationFeature;
extern const TServerFeature PrivateFeature;
extern const TServerFeature ProfileFeature;
extern const TServerFeature CameraFeature;

namespace {
const TServerFeature *const Features[] = {
    &RoomFeature,
    &SmileyFeature,
    &UsersFeature,
    &AdminFeature,
    &TextChatFeature,
    &CallFeature,
    &DialogFeature,
    &GateFeature,
    &AdminPagesFeature,
    &MicQueueFeature,
    &ModerationFeature,
    &PrivateFeature,
    &ProfileFeature,
    &CameraFeature,
};

const TLeaveHandler LeaveHandlers[] = {
    GateClientLeft,
    LogClientLeft,
};
} // namespace

const TServerFeature *const *ServerFeatureList(std::size_t *count)
{
    *count = std::size(Features);
    return Features;
}

const TLeaveHandler *ServerLeaveHandlerList(std::size_t *count)
{
    *count = std::size(LeaveHandlers);
    return LeaveHandlers;
}
