// A settings file in memory for the native tests: sections of entries kept
// in the order they were first written, integers read the way the system's
// profile functions read them (blanks, a sign, decimal digits, wrapping at
// 32 bits; an empty value gives the default), and a log of every write.
#pragma once

#include "ProfileStore.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class CMemoryProfileStore : public CProfileStore
{
public:
    int GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) override;
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) override;
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) override;
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) override;

    // Fixtures: "key=value" lines of one section.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    bool Has(const std::string& section, const std::string& key) const;
    std::string Get(const std::string& section, const std::string& key) const;

    // "section/key" of every write, in order.
    std::vector<std::string> writes;

private:
    typedef std::vector<std::pair<std::string, std::string>> Entries;
    const std::string* Find(const std::string& section, const std::string& key) const;
    std::map<std::string, Entries> m_sections;
};
