/*
 * Keeps profile settings in memory as text, grouped by section. Reads go through Find and writes
 * through Set, and integers are stored in decimal. Only the WriteProfile calls are logged in
 * writes, so values put in with Set leave no trace there.
 */
#include "MemoryProfileStore.h"

#include <cstdint>

// Null means missing; an entry with an empty value is still found. Keys are compared with case.
// The pointer refers to the stored string, so a later Set can change or invalidate it.
const std::string* CMemoryProfileStore::Find(const std::string& section, const std::string& key) const
{
    auto it = m_sections.find(section);
    if (it == m_sections.end())
        return nullptr;
    for (const auto& entry : it->second)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

void CMemoryProfileStore::Set(const std::string& section, const std::string& key, const std::string& value)
{
    Entries& entries = m_sections[section];
    for (auto& entry : entries)
    {
        if (entry.first == key)
        {
            entry.second = value;
            return;
        }
    }
    entries.emplace_back(key, value);
}

bool CMemoryProfileStore::Has(const std::string& section, const std::string& key) const
{
    return Find(section, key) != nullptr;
}

std::string CMemoryProfileStore::Get(const std::string& section, const std::string& key) const
{
    const std::string* value = Find(section, key);
    return value != nullptr ? *value : std::string();
}

// A missing or empty value gives the default, but text without leading digits gives 0. " -12abc"
// reads as -12.
int CMemoryProfileStore::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    const std::string* value = Find(lpszSection, lpszEntry);
    if (value == nullptr || value->empty())
        return nDefault;
    const char* p = value->c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // Unsigned arithmetic makes overflow wrap: "4294967295" comes out as -1.
    uint32_t n = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        n = n * 10u + (uint32_t)(*p - '0');
    return (int)(negative ? 0u - n : n);
}

CString CMemoryProfileStore::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    const std::string* value = Find(lpszSection, lpszEntry);
    return value != nullptr ? CString(value->c_str()) : CString(lpszDefault);
}

BOOL CMemoryProfileStore::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    return WriteProfileString(lpszSection, lpszEntry, std::to_string(nValue).c_str());
}

BOOL CMemoryProfileStore::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    // Logged even when the value stays the same.
    writes.push_back(std::string(lpszSection) + "/" + lpszEntry);
    Set(lpszSection, lpszEntry, lpszValue);
    return TRUE;
}
