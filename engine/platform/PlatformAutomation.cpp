/*
 * Turns the back end's records into JSON for three automation commands. Each handler calls
 * Platform::Current() when it runs, so it reports on the back end in place at that moment and
 * creates one if there is none.
 */
#include "engine/platform/PlatformAutomation.h"

#include "engine/host/AutomationDriver.h"
#include "engine/platform/Platform.h"

namespace engine {

void RegisterPlatformAutomation(AutomationDriver& driver) {
    using Json = AutomationDriver::Json;
    // While a hand-over is pending, done and ok are both false and error is null. The text appears
    // only once done is true with ok false, which tells a failure from a wait.
    driver.RegisterCommand("installs", [](const Json&) {
        Json installs = Json::array();
        for (const auto& r : Platform::Current().HandOver().Records())
            installs.push_back({{"path", r.Path},
                                {"opener", r.Opener},
                                {"launched", r.Launched},
                                {"done", r.Done},
                                {"ok", r.Ok},
                                {"error", r.Done && !r.Ok ? Json(r.Error) : Json(nullptr)}});
        return Json{{"installs", installs}};
    });
    // Reads the records and not the queue, so expired toasts are listed too.
    driver.RegisterCommand("toasts", [](const Json&) {
        Json toasts = Json::array();
        for (const auto& r : Platform::Current().ToastQueue().Records()) toasts.push_back({{"text", r.Text}});
        return Json{{"toasts", toasts}};
    });
    driver.RegisterCommand("gallery", [](const Json&) {
        Json saved = Json::array();
        for (const auto& r : Platform::Current().PhotoGallery().Records())
            saved.push_back({{"album", r.Album}, {"path", r.Path.string()}});
        return Json{{"gallery", saved}, {"folder", Platform::Current().PhotoGallery().Pictures().string()}};
    });
}

}  // namespace engine
