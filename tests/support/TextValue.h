// A text value (VT_BSTR) for tests that fill grid cells; the variant owns
// its string.
#pragma once

#include <windows.h>
#include <oleauto.h>

class TextValue
{
public:
    explicit TextValue(const wchar_t* psz)
    {
        ::VariantInit(&m_var);
        m_var.vt = VT_BSTR;
        m_var.bstrVal = ::SysAllocString(psz);
    }
    ~TextValue() { ::VariantClear(&m_var); }
    TextValue(const TextValue&) = delete;
    TextValue& operator=(const TextValue&) = delete;
    operator const VARIANT&() const { return m_var; }

private:
    VARIANT m_var;
};
