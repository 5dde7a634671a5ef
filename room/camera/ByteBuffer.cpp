/*
 * Moves bytes in and out of one memory block, with multi-byte numbers big-endian except in the
 * reverse pair. Puts go through Room, which makes space and may move the block; gets go through
 * Need, which throws before a read would pass the limit. Both work at the same position, so a
 * writer fills the buffer, calls Flip and only then reads it or hands it on. A pointer from Buf or
 * Data is stale once a put has grown the block.
 */
#include "room/camera/ByteBuffer.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
constexpr int32_t kStep = 512;

// Rounds up to whole steps: 0 gives 512, 513 gives 1024. The sum is 64-bit, so a size near
// INT32_MAX ends in bad_alloc instead of a wrapped capacity.
int32_t RoundUp(int64_t n)
{
    if (n < kStep)
        n = kStep;
    n = (n + kStep - 1) / kStep * kStep;
    if (n > INT32_MAX - kStep)
        throw std::bad_alloc();
    return static_cast<int32_t>(n);
}
}   // namespace

TByteBuffer::TByteBuffer() : TByteBuffer(kStep) { }

TByteBuffer::TByteBuffer(int32_t nSize)
{
    _cap = RoundUp(nSize);
    _buf = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(_cap), 1));
    if (!_buf)
        throw std::bad_alloc();
    _lim = _cap;
    m_bNewBuf = true;
}

TByteBuffer::TByteBuffer(uint8_t* srcBuf, int32_t nSize)
    : _pos(0), _cap(nSize), _lim(nSize), _buf(srcBuf), m_bNewBuf(false)
{ }

TByteBuffer::~TByteBuffer() { Release(); }

// A wrapped buffer gets storage of its own here; an owned one that is large enough is reused with
// its old bytes still in it. The new block is taken before Release, so on failure the buffer is
// unchanged.
bool TByteBuffer::NewBuf(int32_t nSize)
{
    if (nSize < 1)
        nSize = 1;
    if (_cap < nSize || !m_bNewBuf) {
        int32_t cap;
        try {
            cap = RoundUp(nSize);
        } catch (const std::bad_alloc&) {
            return false;
        }
        auto* p = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(cap), 1));
        if (!p)
            return false;
        Release();
        _buf = p;
        _cap = cap;
        m_bNewBuf = true;
    }
    Reset();
    return true;
}

void TByteBuffer::Need(int32_t nBytes)
{
    if (nBytes < 0 || (_buf == nullptr && nBytes > 0) || nBytes > _lim - _pos)
        throw TBufferUnderflow();
}

void TByteBuffer::Room(int32_t nBytes)
{
    if (nBytes < 0)
        throw std::bad_alloc();
    // When the bytes fit, just the limit moves: a put past the limit of a flipped buffer extends
    // it.
    if (static_cast<int64_t>(_pos) + nBytes <= _cap) {
        if (_pos + nBytes > _lim)
            _lim = _pos + nBytes;
        return;
    }
    if (!m_bNewBuf && _buf != nullptr)
        throw std::bad_alloc();   // caller memory cannot grow
    // A limit at capacity marks a buffer being filled, and it stays one after growth; otherwise
    // the limit ends right behind the new bytes.
    const bool writing = _lim == _cap;
    // Half the old capacity is added so that many small puts cause few moves: one byte at position
    // 512 of 512 asks for 512 + 1 + 256 = 769 and gets 1024.
    const int32_t cap = RoundUp(static_cast<int64_t>(_pos) + nBytes + (_cap / 2));
    auto* p = static_cast<uint8_t*>(std::realloc(_buf, static_cast<size_t>(cap)));
    if (!p)
        throw std::bad_alloc();
    std::memset(p + _cap, 0, static_cast<size_t>(cap - _cap));
    _buf = p;
    _cap = cap;
    m_bNewBuf = true;
    _lim = writing ? _cap : _pos + nBytes;
}

void TByteBuffer::Put(uint8_t by)
{
    Room(1);
    _buf[_pos++] = by;
}

void TByteBuffer::Put(const char* str)
{
    if (str)
        Put(str, static_cast<int32_t>(std::strlen(str)));
}

void TByteBuffer::Put(const void* src, int32_t nSize)
{
    if (nSize <= 0)
        return;
    Room(nSize);
    std::memcpy(_buf + _pos, src, static_cast<size_t>(nSize));
    _pos += nSize;
}

void TByteBuffer::Put(TByteBuffer& bufSrc) { Put(bufSrc, bufSrc.Remain()); }

void TByteBuffer::Put(TByteBuffer& bufSrc, int32_t nCount)
{
    bufSrc.Need(nCount);
    Put(bufSrc.Buf(), nCount);
    bufSrc._pos += nCount;
}

void TByteBuffer::PutShortInt(int32_t v)
{
    const uint8_t b[2] = {uint8_t(v >> 8), uint8_t(v)};
    Put(b, 2);
}

void TByteBuffer::PutMediumInt(int32_t v)
{
    const uint8_t b[3] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    Put(b, 3);
}

void TByteBuffer::PutInt(int32_t v)
{
    const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    Put(b, 4);
}

void TByteBuffer::PutReverseInt(int32_t v)
{
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Put(b, 4);
}

void TByteBuffer::PutDouble(double v)
{
    uint8_t b[8];
    std::memcpy(b, &v, 8);
    if (GetMode()) {
        for (int i = 0; i < 4; ++i)
            std::swap(b[i], b[7 - i]);
    }
    Put(b, 8);
}

uint8_t TByteBuffer::Get()
{
    Need(1);
    return _buf[_pos++];
}

void TByteBuffer::Get(void* dst, int32_t nSize)
{
    Need(nSize);
    if (nSize > 0)
        std::memcpy(dst, _buf + _pos, static_cast<size_t>(nSize));
    _pos += nSize;
}

int32_t TByteBuffer::GetShortInt()
{
    Need(2);
    const int32_t v = (_buf[_pos] << 8) | _buf[_pos + 1];
    _pos += 2;
    return v;
}

int32_t TByteBuffer::GetMediumInt()
{
    Need(3);
    const int32_t v = (_buf[_pos] << 16) | (_buf[_pos + 1] << 8) | _buf[_pos + 2];
    _pos += 3;
    return v;
}

int32_t TByteBuffer::GetInt()
{
    Need(4);
    // Built unsigned, since a first byte of 0x80 or more shifted by 24 does not fit a signed int.
    const uint32_t v = (uint32_t(_buf[_pos]) << 24) | (uint32_t(_buf[_pos + 1]) << 16) | (uint32_t(_buf[_pos + 2]) << 8)
                       | uint32_t(_buf[_pos + 3]);
    _pos += 4;
    return static_cast<int32_t>(v);
}

int32_t TByteBuffer::GetReverseInt()
{
    Need(4);
    const uint32_t v = uint32_t(_buf[_pos]) | (uint32_t(_buf[_pos + 1]) << 8) | (uint32_t(_buf[_pos + 2]) << 16)
                       | (uint32_t(_buf[_pos + 3]) << 24);
    _pos += 4;
    return static_cast<int32_t>(v);
}

double TByteBuffer::GetDouble()
{
    uint8_t b[8];
    Get(b, 8);
    if (GetMode()) {
        for (int i = 0; i < 4; ++i)
            std::swap(b[i], b[7 - i]);
    }
    double v;
    std::memcpy(&v, b, 8);
    return v;
}

void TByteBuffer::Skip(int32_t nSize)
{
    Need(nSize);
    _pos += nSize;
}

void TByteBuffer::SetPos(int32_t nPos)
{
    if (nPos < 0 || nPos > _lim)
        throw TBufferUnderflow();
    _pos = nPos;
}

void TByteBuffer::Flip()
{
    // At position 0 the limit is kept, so a buffer already flipped and not yet read stays readable
    // when flipped again.
    if (_pos == 0)
        return;
    _lim = _pos;
    _pos = 0;
}

void TByteBuffer::Clear() { _pos = _lim = 0; }

void TByteBuffer::Reset()
{
    _pos = 0;
    _lim = _cap;
}

void TByteBuffer::Release()
{
    if (!m_bNewBuf)
        return;
    std::free(_buf);
    _buf = nullptr;
    _pos = _cap = _lim = 0;
    m_bNewBuf = false;
}

void TByteBuffer::Append(const void* bufIn, int32_t nLen)
{
    if (nLen <= 0)
        return;
    // This is the state Clear leaves; NewBuf puts the limit back to capacity.
    if (_pos == 0 && _lim == 0) {
        if (!NewBuf(nLen + kStep))
            throw std::bad_alloc();
    } else if (nLen > Remain()) {
        // Keep the content, make room for the new bytes and some more.
        const int32_t content = _pos;
        const bool ok = content + static_cast<int64_t>(nLen) + kStep < INT32_MAX;
        if (!ok)
            throw std::bad_alloc();
        // With the limit at capacity Room keeps the buffer in filling state. Appending 100 bytes
        // at position 500 of 512 asks for 500 + 612 + 256 = 1368 and gets 1536.
        _lim = _cap;
        Room(nLen + kStep);
        _lim = _cap;
    }
    Put(bufIn, nLen);
}

bool TByteBuffer::GetMode() { return std::endian::native == std::endian::little; }
