// What the display benches share: another client of the X display that reads the screen's
// pixels and sends windows input, and the median of the rounds' times.
#pragma once

#include <benchtiming.hxx>

#include <sal/types.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace displaybench
{
using benchtiming::Clock;
using benchtiming::msSince;

// The screen as another client sees it: this program's requests reach the server in order, so
// a pixel read here has been painted only when it shows the new colour.
class XClient
{
public:
    explicit XClient(const std::string& rDisplay)
        : mpConn(xcb_connect(rDisplay.c_str(), nullptr)),
          mpScreen(xcb_setup_roots_iterator(xcb_get_setup(mpConn)).data)
    {
    }
    ~XClient() { xcb_disconnect(mpConn); }
    bool Ok() const { return !xcb_connection_has_error(mpConn); }

    // The pixels of an area of the root window, as the server holds them now.
    std::vector<uint8_t> Area(int nX, int nY, int nW, int nH)
    {
        xcb_get_image_reply_t* pReply = xcb_get_image_reply(
            mpConn,
            xcb_get_image(mpConn, XCB_IMAGE_FORMAT_Z_PIXMAP, mpScreen->root, int16_t(nX),
                          int16_t(nY), uint16_t(nW), uint16_t(nH), ~0u),
            nullptr);
        std::vector<uint8_t> aPixels;
        if (pReply)
        {
            const uint8_t* p = xcb_get_image_data(pReply);
            aPixels.assign(p, p + xcb_get_image_data_length(pReply));
            std::free(pReply);
        }
        return aPixels;
    }

    // A key press sent to the window, as the server would deliver it (keycode of the keysym).
    void SendKey(uint32_t nWindow, uint32_t nKeySym)
    {
        xcb_key_press_event_t aEv{};
        aEv.response_type = XCB_KEY_PRESS;
        aEv.detail = keycodeOf(nKeySym);
        aEv.root = mpScreen->root;
        aEv.event = nWindow;
        aEv.same_screen = 1;
        xcb_send_event(mpConn, 0, nWindow, XCB_EVENT_MASK_KEY_PRESS,
                       reinterpret_cast<const char*>(&aEv));
        xcb_flush(mpConn);
    }

    // A click of the first button at (nX, nY) of the window, as the server would deliver it.
    void SendClick(uint32_t nWindow, int nX, int nY)
    {
        for (const sal_uInt8 nType : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE})
        {
            xcb_button_press_event_t aEv{};
            aEv.response_type = nType;
            aEv.detail = 1;
            aEv.root = mpScreen->root;
            aEv.event = nWindow;
            aEv.event_x = int16_t(nX);
            aEv.event_y = int16_t(nY);
            aEv.root_x = int16_t(nX);
            aEv.root_y = int16_t(nY);
            aEv.same_screen = 1;
            xcb_send_event(mpConn, 0, nWindow,
                           nType == XCB_BUTTON_PRESS ? XCB_EVENT_MASK_BUTTON_PRESS
                                                     : XCB_EVENT_MASK_BUTTON_RELEASE,
                           reinterpret_cast<const char*>(&aEv));
        }
        xcb_flush(mpConn);
    }

private:
    xcb_keycode_t keycodeOf(uint32_t nKeySym)
    {
        const xcb_setup_t* pSetup = xcb_get_setup(mpConn);
        const int nCount = pSetup->max_keycode - pSetup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* pMap = xcb_get_keyboard_mapping_reply(
            mpConn, xcb_get_keyboard_mapping(mpConn, pSetup->min_keycode, uint8_t(nCount)),
            nullptr);
        xcb_keycode_t nCode = 0;
        if (pMap)
        {
            const xcb_keysym_t* pSyms = xcb_get_keyboard_mapping_keysyms(pMap);
            for (int i = 0; i < nCount * pMap->keysyms_per_keycode && !nCode; ++i)
                if (pSyms[i] == nKeySym)
                    nCode = xcb_keycode_t(pSetup->min_keycode + i / pMap->keysyms_per_keycode);
            std::free(pMap);
        }
        return nCode;
    }

    xcb_connection_t* mpConn;
    xcb_screen_t* mpScreen;
};

struct Times
{
    std::vector<double> aMs;
    double Median()
    {
        std::sort(aMs.begin(), aMs.end());
        return aMs.empty() ? 0.0 : aMs[aMs.size() / 2];
    }
};

} // namespace displaybench
