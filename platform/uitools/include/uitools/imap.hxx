// Image maps: clickable areas of a graphic, each with a target URL, kept in the graphic's own
// coordinates and hit-tested in the coordinates the graphic is shown at.

#pragma once

#include <basetools/gen.hxx>
#include <basetools/poly.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <map>
#include <memory>
#include <vector>

inline constexpr sal_uInt16 IMAP_OBJ_RECTANGLE = 1;
inline constexpr sal_uInt16 IMAP_OBJ_CIRCLE = 2;
inline constexpr sal_uInt16 IMAP_OBJ_POLYGON = 3;

class IMapObject
{
public:
    IMapObject(const rtl::OUString& url, const rtl::OUString& name, bool active);
    virtual ~IMapObject() = default;

    virtual sal_uInt16 GetType() const = 0;
    virtual std::unique_ptr<IMapObject> Clone() const = 0;
    /** Whether the point, in the image map's own coordinates, lies in the area. */
    virtual bool IsHit(const Point& point) const = 0;

    const rtl::OUString& GetURL() const { return maURL; }
    const rtl::OUString& GetName() const { return maName; }
    bool IsActive() const { return mbActive; }
    void SetActive(bool active) { mbActive = active; }
    /** The script bound to an event of the area (mouse over, mouse out), by event id; an empty
        script unbinds it. */
    const std::map<sal_uInt16, rtl::OUString>& GetMacros() const { return maMacros; }
    void SetMacro(sal_uInt16 event, const rtl::OUString& script);

private:
    rtl::OUString maURL;
    rtl::OUString maName;
    bool mbActive;
    std::map<sal_uInt16, rtl::OUString> maMacros;
};

class IMapRectangleObject : public IMapObject
{
public:
    IMapRectangleObject(const Rectangle& rect, const rtl::OUString& url,
                        const rtl::OUString& name = {}, bool active = true);
    sal_uInt16 GetType() const override { return IMAP_OBJ_RECTANGLE; }
    std::unique_ptr<IMapObject> Clone() const override;
    bool IsHit(const Point& point) const override;
    const Rectangle& GetRectangle() const { return maRect; }

private:
    Rectangle maRect;
};

class IMapCircleObject : public IMapObject
{
public:
    IMapCircleObject(const Point& center, sal_uInt32 radius, const rtl::OUString& url,
                     const rtl::OUString& name = {}, bool active = true);
    sal_uInt16 GetType() const override { return IMAP_OBJ_CIRCLE; }
    std::unique_ptr<IMapObject> Clone() const override;
    bool IsHit(const Point& point) const override;
    const Point& GetCenter() const { return maCenter; }
    sal_uInt32 GetRadius() const { return mnRadius; }

private:
    Point maCenter;
    sal_uInt32 mnRadius;
};

class IMapPolygonObject : public IMapObject
{
public:
    IMapPolygonObject(const Polygon& poly, const rtl::OUString& url, const rtl::OUString& name = {},
                      bool active = true);
    sal_uInt16 GetType() const override { return IMAP_OBJ_POLYGON; }
    std::unique_ptr<IMapObject> Clone() const override;
    /** Even-odd rule over the closed outline. */
    bool IsHit(const Point& point) const override;
    const Polygon& GetPolygon() const { return maPoly; }

private:
    Polygon maPoly;
};

class ImageMap
{
public:
    ImageMap() = default;
    explicit ImageMap(const rtl::OUString& name) : maName(name) {}
    ImageMap(const ImageMap& other);
    ImageMap& operator=(const ImageMap& other);
    ImageMap(ImageMap&&) = default;
    ImageMap& operator=(ImageMap&&) = default;

    const rtl::OUString& GetName() const { return maName; }
    void SetName(const rtl::OUString& name) { maName = name; }

    void InsertIMapObject(const IMapObject& object) { maList.push_back(object.Clone()); }
    sal_uInt16 GetIMapObjectCount() const { return sal_uInt16(maList.size()); }
    IMapObject* GetIMapObject(sal_uInt16 pos) const
    {
        return pos < maList.size() ? maList[pos].get() : nullptr;
    }
    void ClearImageMap() { maList.clear(); }

    /** The first area hit by the point, which is given in a display of displaySize while the
        map's areas are in a graphic of totalSize; null when none is hit. A display or graphic
        without area scales nothing. */
    IMapObject* GetHitIMapObject(const Size& totalSize, const Size& displaySize,
                                 const Point& point) const;

private:
    rtl::OUString maName;
    std::vector<std::unique_ptr<IMapObject>> maList;
};
