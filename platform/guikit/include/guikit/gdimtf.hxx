// Metafiles: recorded sequences of drawing actions with their preferred map mode and size.
#ifndef GUIKIT_GDIMTF_HXX
#define GUIKIT_GDIMTF_HXX

#include <basetools/fract.hxx>
#include <basetools/gen.hxx>
#include <guikit/mapmod.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

class MetaAction;
class OutputDevice;

// A recorded sequence of drawing actions with the map mode and size it prefers.
// Recording: Record connects the metafile to a device, whose drawing calls then append
// actions until Stop. The metafile owns its actions; copies clone them.
class GDIMetaFile
{
public:
    GDIMetaFile();
    GDIMetaFile(const GDIMetaFile& rOther);
    GDIMetaFile(GDIMetaFile&& rOther) noexcept;
    GDIMetaFile& operator=(const GDIMetaFile& rOther);
    GDIMetaFile& operator=(GDIMetaFile&& rOther) noexcept;
    ~GDIMetaFile();

    bool operator==(const GDIMetaFile& rOther) const;
    bool operator!=(const GDIMetaFile& rOther) const { return !(*this == rOther); }

    void Clear();

    // Recording onto a device; a second Record while recording is ignored.
    void Record(OutputDevice* pOutDev);
    void Stop();
    // While paused, the connected device's calls are not recorded.
    void Pause(bool bPause) { mbPause = bPause; }
    bool IsPause() const { return mbPause; }
    bool IsRecord() const { return mbRecord; }

    // Replays all actions (or the first nPos) on a device.
    void Play(OutputDevice* pOutDev, size_t nPos = static_cast<size_t>(-1)) const;
    // Replays fitted into a rectangle of the device's logical unit: the preferred size (in the
    // preferred map mode) is mapped onto rPos/rSize.
    void Play(OutputDevice* pOutDev, const Point& rPos, const Size& rSize) const;
    // Appends clones of all actions to another metafile.
    void Play(GDIMetaFile& rMtf) const;

    size_t GetActionCount() const { return maActions.size(); }
    MetaAction* GetAction(size_t nAction) const;

    // Takes ownership.
    void AddAction(MetaAction* pAction);
    void AddAction(std::unique_ptr<MetaAction> pAction);
    // Takes ownership; a position past the end appends.
    void InsertAction(MetaAction* pAction, size_t nPos);
    void InsertAction(std::unique_ptr<MetaAction> pAction, size_t nPos);
    void RemoveAction(size_t nPos);
    // Replaces the action at the position (which must exist); takes ownership.
    void ReplaceAction(MetaAction* pAction, size_t nPos);

    // The cursor over the actions: FirstAction/NextAction, or WindStart/WindNext and GetCurAction.
    MetaAction* FirstAction();
    MetaAction* NextAction();
    MetaAction* GetCurAction() const;
    size_t GetCurPos() const { return mnCurPos; }
    void WindStart() { mnCurPos = 0; }
    void WindEnd() { mnCurPos = maActions.empty() ? 0 : maActions.size() - 1; }
    void WindNext()
    {
        if (mnCurPos < maActions.size())
            ++mnCurPos;
    }
    void WindPrev()
    {
        if (mnCurPos > 0)
            --mnCurPos;
    }
    void Wind(size_t nAction)
    {
        mnCurPos = nAction < maActions.size() ? nAction : maActions.size();
    }

    void Move(long nX, long nY);
    void Scale(double fScaleX, double fScaleY);
    void Scale(const Fraction& rScaleX, const Fraction& rScaleY);

    const Size& GetPrefSize() const { return maPrefSize; }
    void SetPrefSize(const Size& rSize) { maPrefSize = rSize; }
    const MapMode& GetPrefMapMode() const { return maPrefMapMode; }
    void SetPrefMapMode(const MapMode& rMapMode) { maPrefMapMode = rMapMode; }

    // Called by the recording device.
    void ImplRecord(const MetaAction& rAction);
    OutputDevice* GetOutDev() const { return mpOutDev; }

private:
    void ImplCopyFrom(const GDIMetaFile& rOther);

    std::vector<std::unique_ptr<MetaAction>> maActions;
    size_t mnCurPos = 0;
    MapMode maPrefMapMode;
    Size maPrefSize;
    OutputDevice* mpOutDev = nullptr;
    bool mbRecord = false;
    bool mbPause = false;
};

#endif
