// The 3D effects window: the 3D attributes of the marked scenes.
#include <shapekit/float3d.hxx>

#include <shapekit/childwinfactory.hxx>

#include <shapekit/svdmodel.hxx>
#include <shapekit/xtable.hxx>

#include <itemstore/itemset.hxx>

// Keeps its own copy of the 3D attributes together with a list of color names. Update replaces the
// copy, SetAttr changes single items in it and GetAttr hands them out. Without a copy, as after
// DocumentReload, SetAttr and GetAttr do nothing, so Update has to come first.
Qvx3DWin::Qvx3DWin(Window* pParent) : Window(pParent) {}

Qvx3DWin::~Qvx3DWin() = default;

void Qvx3DWin::Update(const QfxItemSet& rAttr)
{
    mpAttr.reset(rAttr.Clone(true));
}

void Qvx3DWin::GetAttr(QfxItemSet& rAttr) const
{
    if (!mpAttr)
        return;
    QfxItemIter aIter(*mpAttr);
    // The target's ranges decide what is copied: items outside them are passed over, and target
    // items that the copy lacks keep their value.
    for (const QfxPoolItem* pItem = aIter.FirstItem(); pItem; pItem = aIter.NextItem())
        if (rAttr.IsInRanges(pItem->Which()))
            rAttr.Put(*pItem);
}

void Qvx3DWin::SetAttr(const QfxPoolItem& rItem)
{
    if (mpAttr)
        mpAttr->Put(rItem);
}

void Qvx3DWin::InitColorLB(const QdrModel* pModel)
{
    maColorNames.clear();
    if (!pModel)
        return;
    const XColorTable& rTable = pModel->GetColorTable();
    for (sal_Int32 i = 0; i < rTable.Count(); ++i)
        maColorNames.push_back(rTable.Get(i)->GetName());
}

void Qvx3DWin::DocumentReload()
{
    mpAttr.reset();
    maColorNames.clear();
}

Qvx3DChildWindow::Qvx3DChildWindow(Window* pParent, sal_uInt16 nId, QfxBindings*, QfxChildWinInfo*)
    : QfxChildWindow(pParent, nId)
{
    SetWindow(new Qvx3DWin(pParent));
}

void Qvx3DChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags)
{
    shapekit::RegisterChildWindow<Qvx3DChildWindow>(GetChildWindowId(), bVisible, pModule, nFlags);
}
