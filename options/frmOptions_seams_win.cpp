// What the Options dialog runs on where its seams leave a member empty: HKCU's Run key and
// Task Manager's marks, the shell for the links, the system's high contrast and the debug
// output.
#include "base/debug_output_win.h"
#include "forms/high_contrast_win.h"
#include "options/frmOptions_win.h"
#include "options/link_launch_win.h"

namespace skein {

frmOptionsSeams WithRealDefaults(frmOptionsSeams seams) {
    if (seams.runKeyPath.empty())
        seams.runKeyPath = kRunKeyPath;
    if (!seams.startLink)
        // Whether the shell started is not looked at: the dialog stays open either way.
        seams.startLink = [](const options::LinkLaunch& launch) { options::StartLaunch(launch); };
    if (!seams.debugLines)
        seams.debugLines = SystemDebugLineSink();
    if (!seams.highContrast)
        seams.highContrast = forms::HighContrastOn;
    if (seams.startupApprovedKeyPath.empty())
        seams.startupApprovedKeyPath = kStartupApprovedKeyPath;
    return seams;
}

} // namespace skein
