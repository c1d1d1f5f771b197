// CObject's class records, IsKindOf and dynamic creation.
#include "framework/Objects.h"
#include "framework/Exceptions.h"

#include <gtest/gtest.h>
#include <string.h>

namespace
{

// A class record without dynamic creation, so CreateObject on CShape gives NULL.
class CShape : public CObject
{
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape
{
    DECLARE_DYNCREATE(CCircle)
public:
    // Counts constructions, so the test can see that CreateObject ran the default constructor
    // exactly once.
    CCircle() { ++s_nMade; }
    int m_nRadius = 7;
    static int s_nMade;
};
int CCircle::s_nMade = 0;
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CFragile : public CObject
{
    DECLARE_DYNCREATE(CFragile)
public:
    // Throws from its constructor, so CreateObject on this class must give NULL.
    CFragile() { AfxThrowNotSupportedException(); }
};
IMPLEMENT_DYNCREATE(CFragile, CObject)

class CSquare : public CShape
{
};

} // namespace

TEST(Object, RuntimeClassesNameTheirClassAndBase)
{
    EXPECT_STREQ("CCircle", RUNTIME_CLASS(CCircle)->m_lpszClassName);
    EXPECT_EQ(RUNTIME_CLASS(CShape), RUNTIME_CLASS(CCircle)->m_pBaseClass);
    EXPECT_EQ(RUNTIME_CLASS(CObject), RUNTIME_CLASS(CShape)->m_pBaseClass);
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CObject)->m_pBaseClass);
    // The record stores the object size, which must equal sizeof for the class.
    EXPECT_EQ(static_cast<int>(sizeof(CCircle)), RUNTIME_CLASS(CCircle)->m_nObjectSize);

    // A class counts as derived from itself, and from every class up its base chain.
    EXPECT_TRUE(RUNTIME_CLASS(CCircle)->IsDerivedFrom(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(RUNTIME_CLASS(CCircle)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CCircle)));
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(nullptr));
}

TEST(Object, IsKindOfFollowsTheMostDerivedRecord)
{
    CCircle circle;
    const CObject& asObject = circle;
    // Called through a CObject reference, GetRuntimeClass still gives the most-derived class with
    // a record.
    EXPECT_EQ(RUNTIME_CLASS(CCircle), asObject.GetRuntimeClass());
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(asObject.IsKindOf(RUNTIME_CLASS(CFragile)));
    // DYNCREATE alone does not make a class serializable.
    EXPECT_FALSE(asObject.IsSerializable());

    // A class without its own record answers with its nearest base's.
    CSquare square;
    EXPECT_EQ(RUNTIME_CLASS(CShape), square.GetRuntimeClass());
}

TEST(Object, CreateObjectMakesDynamicallyCreatableClassesOnly)
{
    const int before = CCircle::s_nMade;
    // CreateObject default-constructs a new object, so m_nRadius holds its initializer 7.
    CObject* p = RUNTIME_CLASS(CCircle)->CreateObject();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(before + 1, CCircle::s_nMade);
    ASSERT_TRUE(p->IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_EQ(7, static_cast<CCircle*>(p)->m_nRadius);
    delete p;

    // CShape (dynamic only) and CObject have no creation function, so both give NULL.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CShape)->CreateObject());
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CObject)->CreateObject());
    // A constructor that raises a class-library exception gives NULL.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CFragile)->CreateObject());
}
