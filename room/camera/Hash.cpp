/*
 * Keeps name/value pairs in arrival order and builds them in two steps: a key is parked first, and
 * the next value completes or discards it.
 */
#include "room/camera/Hash.h"

#include <strings.h>

bool THash::Append(const std::string& strKey, const std::string& strValue)
{
    // Empty values are refused, so an empty result from the lookup by name means that no entry
    // matched.
    if (strKey.empty() || strKey.size() > kMaxKey || strValue.empty() || strValue.size() > kMaxValue)
        return false;
    m_nodes.push_back({strKey, strValue});
    return true;
}

bool THash::AddKey(const std::string& strKey)
{
    if (strKey.size() > kMaxKey)
        return false;
    m_strPrepareKey = strKey;
    m_bKeyPending = true;
    return true;
}

bool THash::AddValue(const std::string& strValue)
{
    // The parked key is dropped even when the pair is refused, so it cannot attach itself to a
    // later value.
    const bool ok = m_bKeyPending && Append(m_strPrepareKey, strValue);
    m_strPrepareKey.clear();
    m_bKeyPending = false;
    return ok;
}

bool THash::AddValue(int nValue) { return AddValue(std::to_string(nValue)); }

std::string THash::Get(const std::string& strKey) const
{
    for (const auto& n : m_nodes) {
        if (strcasecmp(n.strKey.c_str(), strKey.c_str()) == 0)
            return n.strValue;
    }
    return {};
}

bool THash::Get(int nIndex, std::string& strKey, std::string& strValue) const
{
    if (nIndex < 0 || nIndex >= GetLength())
        return false;
    strKey = m_nodes[static_cast<size_t>(nIndex)].strKey;
    strValue = m_nodes[static_cast<size_t>(nIndex)].strValue;
    return true;
}

void THash::Reset()
{
    m_nodes.clear();
    m_strPrepareKey.clear();
    m_bKeyPending = false;
}
