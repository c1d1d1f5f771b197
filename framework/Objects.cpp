// CObject and CRuntimeClass: class records, IsKindOf and dynamic creation.
#include "framework/Objects.h"
#include "framework/Exceptions.h"

#include <stdio.h>

// CObject's record has no base and no creation function, so every IsDerivedFrom walk ends here,
// and its 0xFFFF schema makes IsSerializable FALSE for any class that inherits this
// GetRuntimeClass.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&) {}

// TRUE when pClass is the object's own record or any record up its base chain; a NULL pClass gives
// FALSE.
BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

CObject* CRuntimeClass::CreateObject() const
{
    if (!m_pfnCreateObject)
        return nullptr;
    // Only exceptions thrown as CException pointers are caught and deleted; any other exception
    // leaves this call.
    try
    {
        return m_pfnCreateObject();
    }
    catch (CException* e)
    {
        e->Delete();
        return nullptr;
    }
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    if (!pBaseClass)
        return FALSE;
    // Records are compared by address, not by class name.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

void AfxAssertFailedLine(LPCSTR lpszFileName, int nLine)
{
    char text[512];
    // snprintf cuts a long file name to fit the 512-byte buffer.
    snprintf(text, sizeof text, "Assertion failed: %s(%d)\n", lpszFileName ? lpszFileName : "?", nLine);
    ::OutputDebugStringA(text);
    if (::IsDebuggerPresent())
        ::DebugBreak();
}
