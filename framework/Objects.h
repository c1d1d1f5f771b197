// CObject, the root of the class library's classes, and CRuntimeClass, the
// record that names a class, links it to its base class and, for
// dynamically creatable classes, makes new objects of it.
//
//   class CShape : public CObject { DECLARE_DYNAMIC(CShape) ... };
//   IMPLEMENT_DYNAMIC(CShape, CObject)           // in one .cpp
//   class CCircle : public CShape { DECLARE_DYNCREATE(CCircle) ... };
//   IMPLEMENT_DYNCREATE(CCircle, CShape)
//   CObject* p = RUNTIME_CLASS(CCircle)->CreateObject();
//   p->IsKindOf(RUNTIME_CLASS(CShape));          // TRUE
//
// A class that stores itself in an archive is serial: dynamically creatable,
// with the schema number of its archive layout in its record.
//   class CSquare : public CShape { DECLARE_SERIAL(CSquare) ... };
//   IMPLEMENT_SERIAL(CSquare, CShape, 1)
//
// Also the diagnostic macros ASSERT, VERIFY and ASSERT_VALID: checks in
// debug builds (NDEBUG not defined), VERIFY still evaluates its argument in
// every build.
#pragma once

#include <windows.h>

class CObject;
class CArchive;

struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                  // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)(); // NULL: not dynamically creatable
    CRuntimeClass* m_pBaseClass;     // NULL for CObject

    // A new object of the class, or NULL when the class cannot be created
    // dynamically or its construction raised a class-library exception.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject
{
public:
    static CRuntimeClass classCObject;

    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

protected:
    CObject() = default;
    // Copies are made by derived classes that allow them (a CArray of such
    // objects, say); CObject itself holds nothing to copy.
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                                    \
public:                                                                                                                \
    static CRuntimeClass class##class_name;                                                                            \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name)                                                                                  \
    DECLARE_DYNAMIC(class_name)                                                                                        \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, pfn)                                                    \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), schema, pfn,     \
                                                   RUNTIME_CLASS(base_name)};                                          \
    CRuntimeClass* class_name::GetRuntimeClass() const                                                                 \
    {                                                                                                                  \
        return RUNTIME_CLASS(class_name);                                                                              \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_name) IMPLEMENT_RUNTIMECLASS_(class_name, base_name, 0xFFFF, nullptr)

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define IMPLEMENT_SERIAL(class_name, base_name, schema)                                                                \
    CObject* class_name::CreateObject()                                                                                \
    {                                                                                                                  \
        return new class_name;                                                                                         \
    }                                                                                                                  \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_name, schema, class_name::CreateObject)

// A dynamically creatable class that is not serial has no schema.
#define IMPLEMENT_DYNCREATE(class_name, base_name) IMPLEMENT_SERIAL(class_name, base_name, 0xFFFF)

// The checked condition fails: the file and line go to the debugger output,
// and a debugger (if any) breaks there.
void AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);

#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)0)
#else
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(p) ((p) ? (p)->AssertValid() : AfxAssertFailedLine(__FILE__, __LINE__))
#endif
