// The reference-counted base as rtl::Reference holds it.

#include <salhelper/simplereferenceobject.hxx>

#include <rtl/ref.hxx>

#include <gtest/gtest.h>

namespace
{

class Counted : public salhelper::SimpleReferenceObject
{
public:
    // The counter belongs to the test and must outlive the object, whose destructor still writes
    // to it.
    explicit Counted(int& rAlive) : m_rAlive(rAlive) { ++m_rAlive; }
    sal_Int32 count() const { return m_nCount; }

protected:
    ~Counted() override { --m_rAlive; }

private:
    int& m_rAlive;
};

} // namespace

TEST(SimpleReferenceObject, TheLastReferenceDeletesTheObject)
{
    int nAlive = 0;
    {
        rtl::Reference<Counted> xFirst(new Counted(nAlive));
        // A new object starts at 0; the reference's own acquire makes it 1.
        EXPECT_EQ(xFirst->count(), 1);
        {
            rtl::Reference<Counted> xSecond(xFirst);
            EXPECT_EQ(xFirst->count(), 2);
        }
        EXPECT_EQ(xFirst->count(), 1);
        EXPECT_EQ(nAlive, 1);
    }
    EXPECT_EQ(nAlive, 0);
}

TEST(SimpleReferenceObject, TheNoThrowFormsAllocateAndFree)
{
    int nAlive = 0;
    // No reference holds the object yet, so its count is 0 until xHold takes it; the end of xHold
    // then deletes it.
    Counted* pObject = new (std::nothrow) Counted(nAlive);
    ASSERT_NE(pObject, nullptr);
    {
        rtl::Reference<Counted> xHold(pObject);
        EXPECT_EQ(nAlive, 1);
    }
    EXPECT_EQ(nAlive, 0);

    // Calls the operator directly: 64 raw bytes with no object in them, to be freed by hand with
    // the matching form.
    void* pRaw = salhelper::SimpleReferenceObject::operator new(64, std::nothrow);
    ASSERT_NE(pRaw, nullptr);
    salhelper::SimpleReferenceObject::operator delete(pRaw, std::nothrow);
}
