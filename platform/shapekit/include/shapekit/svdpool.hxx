// The drawing layer's item pool ("QdrItemPool", 1000-1300) and the edit engine's
// ("EditEngineItemPool", 3989-4040), each with its attribute classes registered as static
// defaults. A model makes the first with the second as its secondary pool.

#pragma once

#include <itemstore/itempool.hxx>

#include <memory>
#include <vector>

class EditEngineItemPool : public QfxItemPool
{
public:
    EditEngineItemPool();
    ~EditEngineItemPool() override;

private:
    std::vector<std::unique_ptr<QfxPoolItem>> maDefaults;
};

class QdrItemPool : public QfxItemPool
{
public:
    /** With withEditEnginePool a new edit engine pool becomes the secondary pool, owned and
        freed by this pool. */
    explicit QdrItemPool(bool withEditEnginePool = false);
    ~QdrItemPool() override;

private:
    std::vector<std::unique_ptr<QfxPoolItem>> maDefaults;
    std::unique_ptr<EditEngineItemPool> mpOwnSecondary;
};
