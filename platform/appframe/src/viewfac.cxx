// View factories and the object factory of a document kind, which registers them in order.
#include <appframe/docfac.hxx>
#include <appframe/viewfac.hxx>

#include <algorithm>
#include <cassert>

QfxViewFactory::QfxViewFactory(QfxViewCtor fnCreate, QfxViewInit fnInit, sal_uInt16 nOrdinal,
                               sal_uInt16 nDescrResId)
    : mfnCreate(fnCreate), mfnInit(fnInit), mnOrdinal(nOrdinal), mnDescrResId(nDescrResId)
{
}

QfxViewShell* QfxViewFactory::CreateInstance(QfxViewFrame* pFrame, QfxViewShell* pOldShell) const
{
    return mfnCreate ? mfnCreate(pFrame, pOldShell) : nullptr;
}

void QfxViewFactory::InitFactory() const
{
    if (mfnInit)
        mfnInit();
}

QfxObjectFactory::QfxObjectFactory(const rtl::OUString& rShortName) : maShortName(rShortName) {}

QfxObjectFactory::QfxObjectFactory(const QvGlobalName& rClassId, sal_uInt32 nFlags,
                                   const rtl::OUString& rShortName)
    : maShortName(rShortName), maClassId(rClassId), mnFlags(nFlags)
{
}

void QfxObjectFactory::RegisterViewFactory(QfxViewFactory& rFactory)
{
    if (std::find(maViewFactories.begin(), maViewFactories.end(), &rFactory) ==
        maViewFactories.end())
        maViewFactories.push_back(&rFactory);
}

QfxViewFactory& QfxObjectFactory::GetViewFactory(sal_uInt16 i) const
{
    assert(i < maViewFactories.size());
    return *maViewFactories[i];
}

QfxViewFactory* QfxObjectFactory::GetViewFactoryByOrdinal(sal_uInt16 nOrdinal) const
{
    for (QfxViewFactory* p : maViewFactories)
        if (p->GetOrdinal() == nOrdinal)
            return p;
    return nullptr;
}
