#pragma once
#include <string>
#include <vector>

// Ordered name/value list that receives decoded AMF0 values. Duplicate keys
// stay in arrival order; lookup ignores letter case and finds the first.
class THash {
public:
    static constexpr size_t kMaxKey = 127;
    static constexpr size_t kMaxValue = 8191;

    struct tagHashElem {
        std::string strKey;
        std::string strValue;
    };

    bool Append(const std::string& strKey, const std::string& strValue);
    bool AddKey(const std::string& strKey);
    bool AddValue(const std::string& strValue);
    bool AddValue(int nValue);
    bool HasPendingKey() const { return m_bKeyPending; }
    void ClearKey()
    {
        m_strPrepareKey.clear();
        m_bKeyPending = false;
    }
    std::string Get(const std::string& strKey) const;
    bool Get(int nIndex, std::string& strKey, std::string& strValue) const;
    int GetLength() const { return static_cast<int>(m_nodes.size()); }
    void Reset();
    void Show() const { }

private:
    std::vector<tagHashElem> m_nodes;
    std::string m_strPrepareKey;
    bool m_bKeyPending = false;
};
