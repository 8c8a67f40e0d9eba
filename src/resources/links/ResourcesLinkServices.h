#pragma once

// Installs, for the link editor of the canvas, the site's pages and files
// trees of the resource library, the language box of the dialogs, the
// resource file chooser and the main window's page-saved answer.
namespace ResourcesLinkServices {

void install();

} // namespace ResourcesLinkServices
