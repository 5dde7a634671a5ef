#pragma once
// The line sink of the windows beside the room window (the Room Manager's
// pages, the account dialog): each line goes to the room window's
// SendDataLine while the room window exists, and nowhere otherwise.
class ILineSink;

ILineSink &RoomWindowLineSink();
