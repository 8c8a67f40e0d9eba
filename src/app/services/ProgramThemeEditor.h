#pragma once

// The theme editor the main window's "Theme Editor" command runs: the
// site's harmony and interface colours go into the dialog, and back into the
// site's global settings when the user accepts (the palette edited becomes
// the current one).
namespace ProgramThemeEditor {

void install();

} // namespace ProgramThemeEditor
