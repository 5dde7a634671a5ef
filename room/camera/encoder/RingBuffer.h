#pragma once
#include <cstdint>
#include <vector>

// The send ring: encoded frames waiting to be sent, in slots whose storage
// is reused and grows for a longer entry. No lock of its own: the encoder
// guards it.
struct _ringbuffer_node {
    int32_t len = 0;               // bytes of the last entry stored here
    std::vector<uint8_t> p_data;   // its storage
};

struct _ringbuffer_cb {
    int32_t wptr = 0;   // next slot to write
    int32_t rptr = 0;   // next slot to read
    bool full_flag = false;
    bool empty_flag = true;
    int32_t buf_len = 0;   // number of slots
    std::vector<_ringbuffer_node> vect;
};

// 0, or -1 when memory runs out or slots is below 1.
int RingBufferInit(_ringbuffer_cb& ring, int32_t slots);
// 0 when stored, -1 when the ring is full, -2 when the slot cannot grow.
int RingBufferPush(_ringbuffer_cb& ring, const uint8_t* data, int32_t length);
// The entry's length with data pointing into its slot, or -1 when the ring
// is empty. The bytes stay valid until that slot is written again.
int32_t RingBufferPop(_ringbuffer_cb& ring, const uint8_t*& data);
