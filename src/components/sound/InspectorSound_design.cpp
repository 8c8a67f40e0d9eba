/*
 * Edits the look of a sound player's bar through a NavbarDesignWidgets form. The constructor
 * builds the form once, and refresh() ties it to the working copy of the selected sound.
 */
#include "components/sound/InspectorSound_design.h"

#include "components/sound/TmsrlDataSound.h"
#include "components/sound/TmsrlModuleSound.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QVBoxLayout>

InspectorSound_design::InspectorSound_design(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("inspect_sound_designClass"));
    resize(206, 390);
    setWindowTitle(QCoreApplication::translate("inspect_sound_designClass", "inspect_sound_designClass"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    navbar = std::make_unique<NavbarDesignWidgets>(
        this, NavbarDesignWidgets::Form{QT_TRANSLATE_NOOP("NavbarDesignWidgets", "Buttons design"),
                                        {"label", "label_4", "label_5", "label_6", "label_7"}, false});
    layout->addWidget(navbar->display_navbar);
    // findChildren() sees just the widgets that exist already, so this has to follow the creation
    // of the form, whose group boxes it restyles.
    for (QGroupBox *group : findChildren<QGroupBox *>())
        setWidgetFont(group, 11, true);
}

InspectorSound_design::~InspectorSound_design() = default;

// Both the module and the data must be a sound's; with a null or another kind of either, this call
// binds nothing.
void InspectorSound_design::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    auto *sound = dynamic_cast<TmsrlDataSound *>(workingCopy);
    if (!qobject_cast<TmsrlModuleSound *>(module) || !sound)
        return;
    navbar->bind(manager(), sound->settings().navbar_graphic);
}

#include "moc_InspectorSound_design.cpp"
