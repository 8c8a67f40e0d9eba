/*
 * Edits a sound's link, start options and default volume. The constructor creates the controls and
 * fills the fixed choices, which are the file patterns and the volume steps. For a selected sound,
 * refresh() then binds the controls to the fields of its working copy through the properties
 * manager, so no code here copies values by hand.
 */
#include "components/sound/InspectorSound_general.h"
#include "components/playernavbar/NavbarDesignWidgets.h"

#include "components/sound/TmsrlDataSound.h"
#include "components/sound/TmsrlModuleSound.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "widgets/styled/WidgetUtils.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Serves as the object name. The translate() calls repeat the literal because lupdate needs the
// context written out in the call.
const char *const soundGeneralContext = "inspect_sound_generalClass";
}

InspectorSound_general::InspectorSound_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    if (objectName().isEmpty())
        setObjectName(QLatin1String(soundGeneralContext));
    resize(197, 367);
    setWindowTitle(QCoreApplication::translate("inspect_sound_generalClass", "inspect_sound_generalClass"));
    const QString small = followSystemFont(QStringLiteral("*{font-size:11px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    link_widget = new TmsrlLinkWidget(this, 111);
    link_widget->setObjectName(QStringLiteral("link_widget"));
    link_widget->setMinimumSize(0, 200);
    layout->addWidget(link_widget);
    option_play_at_startup = new PickerBoolCheckWidget(this);
    option_play_at_startup->setObjectName(QStringLiteral("option_play_at_startup"));
    option_play_at_startup->setText(QCoreApplication::translate("inspect_sound_generalClass", "Play at startup"));
    option_play_at_startup->setStyleSheet(small);
    layout->addWidget(option_play_at_startup);
    option_loop_play = new PickerBoolCheckWidget(this);
    option_loop_play->setObjectName(QStringLiteral("option_loop_play"));
    option_loop_play->setText(QCoreApplication::translate("inspect_sound_generalClass", "Loop play"));
    option_loop_play->setStyleSheet(small);
    layout->addWidget(option_loop_play);
    auto *label = new QLabel(QCoreApplication::translate("inspect_sound_generalClass", "Default volume"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(small);
    layout->addWidget(label);
    cb_default_volume = new QComboBox(this);
    cb_default_volume->setObjectName(QStringLiteral("cb_default_volume"));
    // Limits the width to 100 pixels; QWIDGETSIZE_MAX leaves the height free.
    cb_default_volume->setMaximumSize(100, QWIDGETSIZE_MAX);
    cb_default_volume->setStyleSheet(small);
    layout->addWidget(cb_default_volume);
    // The expanding spacer takes the spare height, so the controls stay together at the top.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    link_widget->setFileFilters({QStringLiteral("*.flv"), QStringLiteral("*.mp3"), QStringLiteral("*.ogg"),
                                 QStringLiteral("*.oga"), QStringLiteral("*.wav"), QStringLiteral("*.m4a")});
    // A sound can come from a file or a web address; the file patterns above do not restrict the
    // second kind.
    link_widget->setAllowedLinkTypes(TmsrlLinkWidget::AllowFile | TmsrlLinkWidget::AllowWeb);
    // The sheet expects to be created directly under the inspector: with a different parent the
    // cast yields null, and that is what the link widget receives.
    link_widget->setInspector(qobject_cast<WysiwygInspector *>(parent));
    // Adds 21 entries from 0% to 100%. The number is stored as item data beside the text: the
    // eighth entry, for example, shows "35%" and carries the integer 35. The range matches the
    // bounds 0 and 100 used when the setting is mapped to XML.
    for (int volume = 0; volume <= 100; volume += 5)
        cb_default_volume->addItem(QStringLiteral("%1%").arg(volume), volume);
}

void InspectorSound_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Placed before the kind check, so the link widget is reloaded even when the selection turns
    // out not to be a sound.
    link_widget->reload();
    auto *sound = dynamic_cast<TmsrlDataSound *>(workingCopy);
    if (!qobject_cast<TmsrlModuleSound *>(module) || !sound)
        return;
    WysiwygPropertiesManager *m = manager();
    SoundSettings &settings = sound->settings();
    // The bindings get the addresses of fields inside the working copy, not their values, so that
    // copy has to outlive them.
    m->bindXmlValue(link_widget, &settings.file);
    m->bindCheckBox(option_play_at_startup, &settings.option_autoplay);
    m->bindCheckBox(option_loop_play, &settings.option_loop);
    bindVolumeCombo(m, cb_default_volume, &settings.default_volume);
}

#include "moc_InspectorSound_general.cpp"
