/*
 * A fixed ring of slots where Push copies an entry in at wptr and Pop hands out a pointer into the
 * slot at rptr. Equal indices can mean full or empty, so two flags tell them apart. RingBufferInit
 * must come first: while buf_len is 0, both calls return -1.
 */
#include "room/camera/encoder/RingBuffer.h"

#include <cstring>
#include <new>

int RingBufferInit(_ringbuffer_cb& ring, int32_t slots)
{
    if (slots < 1)
        return -1;
    try {
        ring.vect.assign(static_cast<size_t>(slots), _ringbuffer_node{});
    } catch (const std::bad_alloc&) {
        return -1;
    }
    ring.buf_len = slots;
    ring.wptr = 0;
    ring.rptr = 0;
    ring.full_flag = false;
    ring.empty_flag = true;
    return 0;
}

int RingBufferPush(_ringbuffer_cb& ring, const uint8_t* data, int32_t length)
{
    if (ring.buf_len < 1 || ring.full_flag)
        return -1;
    if (length < 0 || (length > 0 && !data))
        return -2;
    _ringbuffer_node& slot = ring.vect[static_cast<size_t>(ring.wptr)];
    // After entries of 500 and 200 bytes, one of 300 resizes the vector from 500 to 300; its
    // capacity stays, so nothing is allocated.
    if (length > slot.len || slot.p_data.size() < static_cast<size_t>(length)) {
        try {
            slot.p_data.resize(static_cast<size_t>(length));
        } catch (const std::bad_alloc&) {
            return -2;
        }
    }
    slot.len = length;
    if (length > 0)
        std::memcpy(slot.p_data.data(), data, static_cast<size_t>(length));
    ring.wptr = (ring.wptr + 1) % ring.buf_len;
    // Indices that meet after a write mean full: with 3 slots and rptr 0, the third push takes
    // wptr from 2 to 0.
    ring.full_flag = ring.wptr == ring.rptr;
    ring.empty_flag = false;
    return 0;
}

int32_t RingBufferPop(_ringbuffer_cb& ring, const uint8_t*& data)
{
    if (ring.buf_len < 1 || ring.empty_flag) {
        data = nullptr;
        return -1;
    }
    _ringbuffer_node& slot = ring.vect[static_cast<size_t>(ring.rptr)];
    data = slot.p_data.data();
    ring.rptr = (ring.rptr + 1) % ring.buf_len;
    ring.empty_flag = ring.rptr == ring.wptr;
    ring.full_flag = false;
    return slot.len;
}
