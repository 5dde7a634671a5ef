/*
 * Writes and reads the server address in its fixed field, refusing one that is empty or not
 * terminated.
 */
#include "room/camera/encoder/EncoderParam.h"

#include <cstring>

bool SetEncoderUrl(tagENCODER_PARAM& param, const char* url)
{
    std::memset(param.strUrl, 0, sizeof param.strUrl);
    if (!url)
        return false;
    // 255 characters still fit; a result of 256 means no terminator was found.
    const size_t n = strnlen(url, tagENCODER_PARAM::kUrlBytes);
    if (n == 0 || n >= tagENCODER_PARAM::kUrlBytes)
        return false;
    std::memcpy(param.strUrl, url, n);
    return true;
}

const char* EncoderUrl(const tagENCODER_PARAM& param)
{
    const void* end = std::memchr(param.strUrl, 0, sizeof param.strUrl);
    return end && param.strUrl[0] != 0 ? param.strUrl : nullptr;
}
