/*
 * Runs the theme editor on a site's global settings: harmony and interface colours are copied into
 * the dialog and written back only on acceptance. The editor becomes reachable once install() has
 * put it in the ShellThemeEditor slot.
 */
#include "app/services/ProgramThemeEditor.h"

#include "app/services/ShellSiteTools.h"
#include "components/themeeditor/WebThemeEditor.h"
#include "core/modal/ModalSeam.h"
#include "model/sitedata/SiteGlobalSettings.h"
#include "project/core/WebProject.h"

namespace {

class Editor final : public ShellThemeEditor
{
public:
    bool editTheme(QWidget *parent, WebProject *project) override
    {
        // No project and a project without global settings both end as null here, and return false
        // just as a cancelled dialog does.
        SiteGlobalSettingsFile *global = project ? project->siteGlobalSettings() : nullptr;
        if (!global)
            return false;
        WebThemeEditor dialog(parent);
        dialog.setHarmony(global->harmony());
        dialog.setGlobalUISettings(global->uiSettings());
        if (ModalSeam::exec(&dialog, QStringLiteral("WebThemeEditor")) != QDialog::Accepted)
            return false;
        // The stamp is renewed by the settings when the palette's colours changed.
        const ColorHarmony harmony = dialog.harmony();
        global->setHarmony(harmony);
        global->uiSettings() = dialog.globalUISettings();
        return true;
    }
};

} // namespace

namespace ProgramThemeEditor {

void install()
{
    ShellThemeEditor::install(std::make_unique<Editor>());
}

} // namespace ProgramThemeEditor
