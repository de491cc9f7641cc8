// Layers and the layer admin: ids, names and order.
#include <shapekit/svdlayer.hxx>

#include <shapekit/svdhint.hxx>
#include <shapekit/svdmodel.hxx>

#include <algorithm>

// Keeps an ordered list of layers that it owns and finds them by id, name or position. A new layer
// gets the lowest id not in use, so the id of a removed layer can come back, while positions shift
// with insertions, removals and moves. Changes to the list end in broadcast, which sends the model
// a hint and marks it changed; with no model the list changes silently.
QdrLayerID QdrLayerAdmin::GetUniqueLayerID() const
{
    for (sal_uInt16 id = 0; id < QDRLAYER_NOTFOUND; ++id)
        if (!GetLayerPerID(QdrLayerID(id)))
            return QdrLayerID(id);
    return QDRLAYER_NOTFOUND;
}

QdrLayer* QdrLayerAdmin::NewLayer(const rtl::OUString& name, sal_uInt16 pos)
{
    const QdrLayerID id = GetUniqueLayerID();
    if (id == QDRLAYER_NOTFOUND)
        return nullptr;
    QdrLayer* layer = new QdrLayer(id, name);
    InsertLayer(layer, pos);
    return layer;
}

void QdrLayerAdmin::InsertLayer(QdrLayer* layer, sal_uInt16 pos)
{
    if (!layer)
        return;
    if (pos > aLayer.size())
        pos = sal_uInt16(aLayer.size());
    aLayer.emplace(aLayer.begin() + pos, layer);
    broadcast(false);
}

QdrLayer* QdrLayerAdmin::RemoveLayer(sal_uInt16 pos)
{
    if (pos >= aLayer.size())
        return nullptr;
    // Releasing the layer from its owning pointer first keeps erase from deleting it; the caller
    // owns it from here on.
    QdrLayer* layer = aLayer[pos].release();
    aLayer.erase(aLayer.begin() + pos);
    broadcast(false);
    return layer;
}

void QdrLayerAdmin::DeleteLayer(QdrLayer* layer)
{
    const sal_uInt16 pos = GetLayerPos(layer);
    if (pos != 0xFFFF)
        delete RemoveLayer(pos);
}

void QdrLayerAdmin::MoveLayer(sal_uInt16 oldPos, sal_uInt16 newPos)
{
    if (oldPos >= aLayer.size() || oldPos == newPos)
        return;
    // The new position counts in the list without the moved layer: taking A of A B C from 0 to 2
    // first leaves B C, then gives B C A.
    std::unique_ptr<QdrLayer> layer = std::move(aLayer[oldPos]);
    aLayer.erase(aLayer.begin() + oldPos);
    if (newPos > aLayer.size())
        newPos = sal_uInt16(aLayer.size());
    aLayer.insert(aLayer.begin() + newPos, std::move(layer));
    broadcast(true);
}

void QdrLayerAdmin::ClearLayer()
{
    aLayer.clear();
    broadcast(false);
}

QdrLayer* QdrLayerAdmin::GetLayer(const rtl::OUString& name, bool exact) const
{
    for (const auto& layer : aLayer)
        if (exact ? layer->GetName() == name : layer->GetName().equalsIgnoreAsciiCase(name))
            return layer.get();
    return nullptr;
}

QdrLayer* QdrLayerAdmin::GetLayerPerID(QdrLayerID id) const
{
    for (const auto& layer : aLayer)
        if (layer->GetID() == id)
            return layer.get();
    return nullptr;
}

QdrLayerID QdrLayerAdmin::GetLayerID(const rtl::OUString& name, bool exact) const
{
    const QdrLayer* layer = GetLayer(name, exact);
    return layer ? layer->GetID() : QDRLAYER_NOTFOUND;
}

sal_uInt16 QdrLayerAdmin::GetLayerPos(const QdrLayer* layer) const
{
    // Compares addresses, so a null or foreign pointer gives 0xFFFF and DeleteLayer then deletes
    // nothing.
    for (std::size_t i = 0; i < aLayer.size(); ++i)
        if (aLayer[i].get() == layer)
            return sal_uInt16(i);
    return 0xFFFF;
}

void QdrLayerAdmin::broadcast(bool orderOnly) const
{
    if (!pModel)
        return;
    QdrHint hint(orderOnly ? HINT_LAYERORDERCHG : HINT_LAYERCHG);
    pModel->Broadcast(hint);
    pModel->SetChanged();
}
