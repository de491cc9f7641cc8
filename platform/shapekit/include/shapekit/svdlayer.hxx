// Layers: a layer has an id (0..254) and a name; the admin keeps them in order and hands out
// unused ids. Changes are broadcast through the model (hint kinds 1 and 2).

#pragma once

#include <shapekit/svdtypes.hxx>

#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

class QdrModel;

class QdrLayer
{
public:
    QdrLayer(QdrLayerID id, const rtl::OUString& name) : nID(id), aName(name) {}

    const rtl::OUString& GetName() const { return aName; }
    void SetName(const rtl::OUString& name) { aName = name; }
    const rtl::OUString& GetTitle() const { return aTitle; }
    void SetTitle(const rtl::OUString& title) { aTitle = title; }
    const rtl::OUString& GetDescription() const { return aDescription; }
    void SetDescription(const rtl::OUString& description) { aDescription = description; }
    QdrLayerID GetID() const { return nID; }
    void SetID(QdrLayerID id) { nID = id; }

private:
    QdrLayerID nID;
    rtl::OUString aName;
    rtl::OUString aTitle;
    rtl::OUString aDescription;
};

class QdrLayerAdmin
{
public:
    explicit QdrLayerAdmin(QdrModel* model = nullptr) : pModel(model) {}
    QdrLayerAdmin(const QdrLayerAdmin&) = delete;
    QdrLayerAdmin& operator=(const QdrLayerAdmin&) = delete;

    void SetModel(QdrModel* model) { pModel = model; }

    /** Appends (or inserts at pos) a layer with the lowest free id; null when all ids are used. */
    QdrLayer* NewLayer(const rtl::OUString& name, sal_uInt16 pos = 0xFFFF);
    /** Takes an owned layer in at pos. */
    void InsertLayer(QdrLayer* layer, sal_uInt16 pos = 0xFFFF);
    /** Takes the layer out; the caller owns it. */
    QdrLayer* RemoveLayer(sal_uInt16 pos);
    void DeleteLayer(QdrLayer* layer);
    void MoveLayer(sal_uInt16 oldPos, sal_uInt16 newPos);
    void ClearLayer();

    sal_uInt16 GetLayerCount() const { return sal_uInt16(aLayer.size()); }
    QdrLayer* GetLayer(sal_uInt16 pos) const
    {
        return pos < aLayer.size() ? aLayer[pos].get() : nullptr;
    }
    /** The layer of that name; without exact, names compare ignoring ASCII case. */
    QdrLayer* GetLayer(const rtl::OUString& name, bool exact = true) const;
    QdrLayer* GetLayerPerID(QdrLayerID id) const;
    /** QDRLAYER_NOTFOUND when there is no such layer. */
    QdrLayerID GetLayerID(const rtl::OUString& name, bool exact = true) const;
    sal_uInt16 GetLayerPos(const QdrLayer* layer) const;
    QdrLayerID GetUniqueLayerID() const;

    void SetControlLayerName(const rtl::OUString& name) { aControlLayerName = name; }
    const rtl::OUString& GetControlLayerName() const { return aControlLayerName; }

private:
    void broadcast(bool orderOnly) const;

    QdrModel* pModel;
    std::vector<std::unique_ptr<QdrLayer>> aLayer;
    rtl::OUString aControlLayerName{u"Controls"};
};
