#pragma once
#include <cstdint>
#include <stdexcept>

// Thrown when a read would pass the limit of a buffer: received data that is
// shorter than its own lengths say.
class TBufferUnderflow : public std::runtime_error {
public:
    TBufferUnderflow() : std::runtime_error("read past the end of the buffer") { }
};

// Byte buffer with position, limit and capacity. Written between 0 and the
// position; after Flip read between the position and the limit. Storage comes
// in steps of 512 bytes. Writes grow owned storage; reads never pass the limit.
class TByteBuffer {
public:
    TByteBuffer();
    explicit TByteBuffer(int32_t nSize);
    TByteBuffer(uint8_t* srcBuf, int32_t nSize);   // wraps, does not own
    virtual ~TByteBuffer();
    TByteBuffer(const TByteBuffer&) = delete;
    TByteBuffer& operator=(const TByteBuffer&) = delete;

    bool NewBuf(int32_t nSize = 512);

    void Put(uint8_t by);
    void Put(char chr) { Put(static_cast<uint8_t>(chr)); }
    void Put(const char* str);
    void Put(const void* src, int32_t nSize);
    void Put(TByteBuffer& bufSrc);
    void Put(TByteBuffer& bufSrc, int32_t nCount);
    void PutShortInt(int32_t v);
    void PutMediumInt(int32_t v);
    void PutInt(int32_t v);
    void PutReverseInt(int32_t v);
    void PutDouble(double v);

    uint8_t Get();
    void Get(void* dst, int32_t nSize);
    int32_t GetShortInt();
    int32_t GetMediumInt();
    int32_t GetInt();
    int32_t GetReverseInt();
    double GetDouble();
    void Skip(int32_t nSize);

    void Flip();
    void Clear();
    void Reset();
    void Release();
    void Append(const void* bufIn, int32_t nLen);

    uint8_t* Buf() const { return _buf ? _buf + _pos : nullptr; }
    const uint8_t* Data() const { return _buf; }
    int32_t Pos() const { return _pos; }
    void SetPos(int32_t nPos);
    int32_t Cap() const { return _cap; }
    int32_t Lim() const { return _lim; }
    int32_t Remain() const { return _lim - _pos; }

    static bool GetMode();   // true on a little-endian host

protected:
    void Need(int32_t nBytes);   // read check
    void Room(int32_t nBytes);   // write check, grows owned storage

    int32_t _pos = 0;
    int32_t _cap = 0;
    int32_t _lim = 0;
    uint8_t* _buf = nullptr;
    bool m_bNewBuf = false;
};
