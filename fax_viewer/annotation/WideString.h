// An ANSI name handed to storage calls as a wide string, converted once
// when first asked for.
#pragma once

#include <cstdlib>
#include <vector>

#include <wchar.h>

class CWideString
{
public:
    explicit CWideString(const char* lpszName) : m_lpszName(lpszName) {}

    operator const wchar_t*()
    {
        if (m_wide.empty()) {
            size_t length = std::strlen(m_lpszName);
            m_wide.assign(length + 1, L'\0');
            if (std::mbstowcs(m_wide.data(), m_lpszName, length + 1) == size_t(-1))
                m_wide.assign(1, L'\0');
        }
        return m_wide.data();
    }

private:
    const char* m_lpszName;
    std::vector<wchar_t> m_wide;
};
