// A registry-like profile in memory: whole 32-bit numbers and strings, and
// the order of the writes.
#pragma once

#include "ProfileStore.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Numbers and strings live in separate maps under the same kind of key, so one entry name can hold
// both. Reads fall back to the caller's default and leave no trace; writes of either kind go into
// one shared log as "section/entry", which shows their order across both.
class CFakeProfile : public CProfileStore
{
public:
    // Section and entry are compared byte for byte, so a different letter case is a different
    // entry.
    typedef std::pair<std::string, std::string> Key;

    int GetProfileInt(LPCTSTR section, LPCTSTR entry, int nDefault) override
    {
        auto found = m_ints.find(Key(section, entry));
        return found != m_ints.end() ? found->second : nDefault;
    }
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) override
    {
        m_ints[Key(section, entry)] = value;
        m_writes.push_back(std::string(section) + "/" + entry);
        return TRUE;
    }
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR lpszDefault) override
    {
        auto found = m_strings.find(Key(section, entry));
        return found != m_strings.end() ? CString(found->second.c_str()) : CString(lpszDefault);
    }
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) override
    {
        // The value becomes a std::string, so it must not be null.
        m_strings[Key(section, entry)] = value;
        m_writes.push_back(std::string(section) + "/" + entry);
        return TRUE;
    }

    bool HasInt(const std::string& section, const std::string& entry) const
    {
        return m_ints.count(Key(section, entry)) != 0;
    }
    // at() throws for an entry that was never set, so a missing write cannot pass for a zero.
    int Int(const std::string& section, const std::string& entry) const { return m_ints.at(Key(section, entry)); }
    std::string Str(const std::string& section, const std::string& entry) const
    {
        return m_strings.at(Key(section, entry));
    }

    // Open to the tests, which can preset values here without adding to the write log.
    std::map<Key, int> m_ints;
    std::map<Key, std::string> m_strings;
    std::vector<std::string> m_writes;
};
