// The read phase of a page display's source and the write phase of its
// display filter, begun together and ended together on every way out.
#pragma once

#include "DataFilter.h"
#include "DisplayFilter.h"

class CRenderPhases
{
public:
    CRenderPhases(CDataFilter* pSource, CDisplayFilter* pSink) : m_pSource(pSource), m_pSink(pSink)
    {
        m_pSource->BeginRead();
        try {
            m_pSink->BeginWrite(m_pSource->m_nCapacity);
        } catch (...) {
            m_pSource->EndRead();
            throw;
        }
    }
    ~CRenderPhases()
    {
        m_pSink->EndWrite();
        m_pSource->EndRead();
    }
    CRenderPhases(const CRenderPhases&) = delete;
    CRenderPhases& operator=(const CRenderPhases&) = delete;

private:
    CDataFilter* m_pSource;
    CDisplayFilter* m_pSink;
};
