// What frmMain runs on where its seams leave a member empty: the real settings store,
// sampler, monitors, pause and debug output.
#include "base/debug_output_win.h"
#include "forms/screen_win.h"
#include "meter/frmMain_win.h"
#include "sampling/system_sources_win.h"
#include "support/settings_store_win.h"

#include <utility>

namespace skein {

frmMainSeams WithRealDefaults(frmMainSeams seams) {
    if (!seams.settings)
        seams.settings = std::make_shared<RegistrySettingsStore>();
    if (!seams.newSampler)
        seams.newSampler = [libraries = seams.libraries](MessageSink sink) {
            return MakeSystemIpUpdate(std::move(sink), libraries);
        };
    if (!seams.monitorHolding)
        seams.monitorHolding = forms::Screen::MonitorHolding;
    if (!seams.workAreaHolding)
        seams.workAreaHolding = forms::Screen::WorkAreaHolding;
    if (!seams.resizeStepPause)
        seams.resizeStepPause = [](int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); };
    if (!seams.debugLines)
        seams.debugLines = SystemDebugLineSink();
    // An empty library loader stays: it means the system folder already (SystemLibrary).
    return seams;
}

} // namespace skein
