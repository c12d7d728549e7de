/*
 * Describes the pixel layout that CBmpDataFilter checks before attaching, where only one bit, one
 * plane and two colours pass.
 */
#pragma once

#include "Format.h"

// Uncompressed device-independent bitmap rows.
class CBitmapFormat : public CFormat
{
    DECLARE_DYNCREATE(CBitmapFormat)
public:
    enum { encodingNone = 0, encodingRunLength = 1 };

    CBitmapFormat();

    virtual void SetBitsPerPixel(int n);
    virtual void SetPlanes(int n);
    virtual void SetEncoding(int n);

    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    int GetPlanes() const { return m_nPlanes; }
    int GetEncoding() const { return m_nEncoding; }

protected:
    // A field added to this class must be copied here too, or clones keep the constructor's value.
    void CopyTo(CFormat* clone) const override;

    int m_nBitsPerPixel;
    int m_nPlanes;
    int m_nEncoding;
};
