// CVDRGridValue: a variant value that its holder owns, the form in which a
// cell hands its value out. A cell keeps short texts in strings of the grid's
// own that only look like system strings (VDRGridCellText.h); what leaves the
// cell is always a copy whose string the system allocated, so the holder may
// give it to any variant or string function, or take it over (Detach) and
// free it with VariantClear. The holder frees what it still holds.
#pragma once

#include <windows.h>
#include <oleauto.h>

class CVDRGridValue
{
public:
    CVDRGridValue() noexcept { ::VariantInit(&m_var); }
    // A copy of value, strings made by the system; a failed copy raises a
    // COM error.
    explicit CVDRGridValue(const VARIANT& value);
    // A text of nLength characters (a NULL string when it is empty).
    CVDRGridValue(LPCWSTR pch, UINT nLength);
    ~CVDRGridValue() { ::VariantClear(&m_var); }

    CVDRGridValue(CVDRGridValue&& other) noexcept : m_var(other.m_var) { ::VariantInit(&other.m_var); }
    CVDRGridValue& operator=(CVDRGridValue&& other) noexcept;
    CVDRGridValue(const CVDRGridValue&) = delete;
    CVDRGridValue& operator=(const CVDRGridValue&) = delete;

    // The value, valid while this holder lives. Not offered on a temporary:
    // a reference kept from one would outlive the string.
    const VARIANT& Get() const& noexcept { return m_var; }
    const VARIANT& Get() const&& = delete;
    operator const VARIANT&() const& noexcept { return m_var; }
    operator const VARIANT&() const&& = delete;
    VARTYPE GetType() const noexcept { return m_var.vt; }

    // Hands the value over: the caller frees it (VariantClear); the holder
    // is left empty.
    VARIANT Detach() noexcept;

    // Takes over a value the caller owned; what the holder had is freed.
    void Attach(VARIANT& value) noexcept;

private:
    VARIANT m_var;
};
