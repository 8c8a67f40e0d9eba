/*
 * Builds a sheet that holds only the player bar widgets and ties them to the video being edited.
 * The constructor creates the widgets once; refresh then binds them to the bar settings inside the
 * working copy, and does so again each time it is called.
 */
#include "components/video/InspectorVideo_design.h"

#include "components/video/TmsrlDataVideo.h"
#include "components/video/TmsrlModuleVideo.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QVBoxLayout>

InspectorVideo_design::InspectorVideo_design(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("inspect_video_designClass"));
    resize(224, 409);
    setWindowTitle(QCoreApplication::translate("inspect_video_design", "inspect_video_design"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    navbar = std::make_unique<NavbarDesignWidgets>(
        this, NavbarDesignWidgets::Form{QT_TRANSLATE_NOOP("NavbarDesignWidgets", "Buttons Color"),
                                        {"label", "label_4", "label_2", "label_3", "label_7"}, true});
    layout->addWidget(navbar->display_navbar);
    // findChildren sees only widgets that already exist, so this must stay after the player bar is
    // built.
    for (QGroupBox *group : findChildren<QGroupBox *>())
        setWidgetFont(group, 11, true);
}

InspectorVideo_design::~InspectorVideo_design() = default;

// Binds nothing unless the module is a video and the working copy is video data.
void InspectorVideo_design::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    auto *video = dynamic_cast<TmsrlDataVideo *>(workingCopy);
    if (!qobject_cast<TmsrlModuleVideo *>(module) || !video)
        return;
    navbar->bind(manager(), video->settings().navbar_graphic);
}

#include "moc_InspectorVideo_design.cpp"
