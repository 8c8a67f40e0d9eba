/*
 * Builds the property sheet for a frame component and ties its widgets to the data being edited.
 * The class registers itself with the sheet factory during static initialisation. The constructor
 * creates the widgets once, and refresh then binds them to the working copy of whichever component
 * is shown. After that, changes reported by the properties manager lead to onPropertiesChanged,
 * which rewrites the ID line, the one part that is not bound.
 */
#include "components/frame/InspectorFrame_general.h"

#include "components/frame/TmsrlDataFrame.h"
#include "components/frame/TmsrlModuleFrame.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct FrameFormTexts
{
    // Translations are looked up under this name, so renaming it would make tr fall back to the
    // source texts.
    Q_DECLARE_TR_FUNCTIONS(inspect_frame_generalClass)
};

const char *const frameFormContext = "inspect_frame_generalClass";

// The constant exists for its initialiser, which runs the registration without anyone having to
// call it.
const bool frameSheetRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorFrame_general>();
    return true;
}();

} // namespace

InspectorFrame_general::InspectorFrame_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QLatin1String(frameFormContext));
    setWindowTitle(FrameFormTexts::tr("inspect_frame_generalClass"));
    const QString small = followSystemFont(QStringLiteral("*{font-size:11px;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(FrameFormTexts::tr("Title"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(small);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(label);
    component_description = new QLineEdit(this);
    component_description->setObjectName(QStringLiteral("component_description"));
    component_description->setStyleSheet(small);
    layout->addWidget(component_description);
    label_frame_id = new QLabel(this);
    label_frame_id->setObjectName(QStringLiteral("label_frame_id"));
    label_frame_id->setStyleSheet(small);
    label_frame_id->setTextFormat(Qt::RichText);
    // Lets the user select the ID with the mouse and copy it.
    label_frame_id->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                            | Qt::LinksAccessibleByKeyboard);
    layout->addWidget(label_frame_id);
    layout->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    cb_enabled_preview = new PickerBoolCheckWidget(this);
    cb_enabled_preview->setObjectName(QStringLiteral("cb_enabled_preview"));
    cb_enabled_preview->setText(FrameFormTexts::tr("Enable preview"));
    cb_enabled_preview->setStyleSheet(small);
    layout->addWidget(cb_enabled_preview);
    layout->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    link_widget = new TmsrlLinkWidget(this, 111, nullptr);
    link_widget->setObjectName(QStringLiteral("link_widget"));
    link_widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    link_widget->setMinimumSize(0, 200);
    layout->addWidget(link_widget);
    // Qt matches slots to children by object name, so this has to follow the setObjectName calls
    // above.
    QMetaObject::connectSlotsByName(this);

    // A page, a file or a web address ("No link" stays offered).
    link_widget->setAllowedLinkTypes(13);
    // The cast gives null when the parent is not an inspector.
    link_widget->setInspector(qobject_cast<WysiwygInspector *>(parent));
    connect(manager(), &WysiwygPropertiesManager::propertiesChanged, this,
            &InspectorFrame_general::onPropertiesChanged);
}

void InspectorFrame_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // The old data is dropped first, so that leaving early for a module or data of another kind
    // does not keep the sheet attached to the previous frame.
    setCurrentData(nullptr, nullptr);
    link_widget->reload();
    auto *frame = dynamic_cast<TmsrlDataFrame *>(workingCopy);
    if (!qobject_cast<TmsrlModuleFrame *>(module) || !frame)
        return;
    setCurrentData(frame, module);
    // The bindings take addresses inside the working copy, so they have to be made anew for each
    // copy passed in.
    manager()->bindCheckBox(cb_enabled_preview, &frame->previewEnabled);
    manager()->bindLineEdit(component_description, &frame->description);
    manager()->bindXmlValue(link_widget, &frame->link());
    // The ID line has no binding, so it is filled by hand here and does not wait for the first
    // change.
    onPropertiesChanged();
}

void InspectorFrame_general::onPropertiesChanged()
{
    const auto *frame = dynamic_cast<const TmsrlDataFrame *>(currentData());
    // The signal can also arrive while the sheet has no frame, as after the reset at the start of
    // refresh.
    if (!frame)
        return;
    // The label shows rich text, so the ID is escaped; otherwise an angle bracket in it would be
    // read as formatting.
    label_frame_id->setText(FrameFormTexts::tr("ID: %1")
                                .arg(QStringLiteral("<b>") + frame->elementId().toHtmlEscaped()
                                     + QStringLiteral("</b>")));
}

#include "moc_InspectorFrame_general.cpp"
