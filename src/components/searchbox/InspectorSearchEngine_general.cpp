/*
 * Builds the property sheet of the search box and connects its controls to the box's stored sizes
 * and border colour. The class is put into the sheet factory during static initialisation, before
 * any sheet is made. The constructor creates and fills the controls without touching component
 * data; refresh() then hands each bound control and the address of its field in the working copy
 * to the properties manager. The settings button stays outside that binding: its slot opens a
 * modal dialog for the site.
 */
#include "components/searchbox/InspectorSearchEngine_general.h"

#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/searchbox/TmsrlModuleSearchEngine.h"
#include "components/searchsettings/UISearchSettings.h"
#include "core/modal/ModalSeam.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/misc/TextSizeCombo.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct SearchFormTexts
{
    // Gives this plain struct a static tr() under the form's context, so that the helper lambdas
    // can translate without going through the sheet class's own tr().
    Q_DECLARE_TR_FUNCTIONS(inspect_searchengine_generalClass)
};

// Must stay the same text as the context in Q_DECLARE_TR_FUNCTIONS above. It serves as the sheet's
// object name too.
const char *const searchFormContext = "inspect_searchengine_generalClass";

// The variable exists so that its initialiser runs: the lambda registers the sheet as a side
// effect, and the true it returns carries no information.
const bool searchSheetRegistered = [] {
    WysiwygInspectorSheetFactory::registerSheet<InspectorSearchEngine_general>();
    return true;
}();

} // namespace

// Builds the form from top to bottom, with each control parented to the sheet or to a group box in
// it, so Qt deletes them along with the sheet. The public pointers are therefore not owning.
InspectorSearchEngine_general::InspectorSearchEngine_general(QWidget *parent)
    : WysiwygInspectorSheet(parent)
{
    setObjectName(QLatin1String(searchFormContext));
    setWindowTitle(SearchFormTexts::tr("inspect_searchengine_generalClass"));
    const QString style = followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}"));
    // Translates a text held in a variable, which Qt's extraction tool cannot see. Callers
    // therefore wrap their literals in QT_TRANSLATE_NOOP with the same context; a bare literal
    // would compile but never reach the translation files.
    auto label = [&](QWidget *parent, const char *name, const char *text) {
        auto *l = new QLabel(SearchFormTexts::tr(text), parent);
        l->setObjectName(QLatin1String(name));
        l->setStyleSheet(style);
        return l;
    };
    // The 100 pixel cap keeps the combos narrow, since a vertical layout would otherwise stretch
    // them over the whole group.
    auto combo = [&](QWidget *parent, const char *name) {
        auto *c = new QComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setMaximumWidth(100);
        c->setStyleSheet(style);
        return c;
    };
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_3"));

    auto *buttonBox = new QGroupBox(SearchFormTexts::tr("Search Button"), this);
    buttonBox->setObjectName(QStringLiteral("groupBox"));
    buttonBox->setFlat(true);
    auto *buttonLayout = new QVBoxLayout(buttonBox);
    buttonLayout->setObjectName(QStringLiteral("verticalLayout"));
    buttonLayout->setSpacing(3);
    buttonLayout->addWidget(label(buttonBox, "label_but_size", QT_TRANSLATE_NOOP("inspect_searchengine_generalClass", "Size")));
    cb_button_size = combo(buttonBox, "cb_button_size");
    buttonLayout->addWidget(cb_button_size);
    layout->addWidget(buttonBox);
    layout->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto *fieldBox = new QGroupBox(SearchFormTexts::tr("Search Field"), this);
    fieldBox->setObjectName(QStringLiteral("groupBox_2"));
    fieldBox->setFlat(true);
    auto *fieldLayout = new QVBoxLayout(fieldBox);
    fieldLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    fieldLayout->setSpacing(3);
    fieldLayout->addWidget(label(fieldBox, "label_field_corner", QT_TRANSLATE_NOOP("inspect_searchengine_generalClass", "Corner")));
    cb_button_corner = combo(fieldBox, "cb_button_corner");
    fieldLayout->addWidget(cb_button_corner);
    fieldLayout->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    fieldLayout->addWidget(label(fieldBox, "label_but_gloss_3", QT_TRANSLATE_NOOP("inspect_searchengine_generalClass", "Border Color")));
    field_border_color = new ColorControlPicker(fieldBox, QColor(), false);
    field_border_color->setObjectName(QStringLiteral("field_border_color"));
    field_border_color->setText(QString());
    field_border_color->setStyleSheet(style);
    fieldLayout->addWidget(field_border_color);
    fieldLayout->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    fieldLayout->addWidget(label(fieldBox, "label_but_gloss_5", QT_TRANSLATE_NOOP("inspect_searchengine_generalClass", "Font Size")));
    cb_field_font_size = combo(fieldBox, "cb_field_font_size");
    fieldLayout->addWidget(cb_field_font_size);
    layout->addWidget(fieldBox);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    cb_text_vectorization = new QCheckBox(SearchFormTexts::tr("Active text vectorization"), this);
    cb_text_vectorization->setObjectName(QStringLiteral("cb_text_vectorization"));
    cb_text_vectorization->setStyleSheet(style);
    layout->addWidget(cb_text_vectorization);
    // The button text sheet edits the same setting; one place is enough.
    cb_text_vectorization->hide();
    layout->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    pbSettings = new QPushButton(SearchFormTexts::tr("Indexation Settings"), this);
    pbSettings->setObjectName(QStringLiteral("pbSettings"));
    pbSettings->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    row->addWidget(pbSettings);
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    // This expanding spacer takes up the spare height, which keeps the groups above it packed at
    // the top of a tall sheet.
    layout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Connects on_pbSettings_clicked() by matching the slot's name with the child called
    // "pbSettings". It has to run after that button has been created and named, and renaming
    // either side alone leaves the button without effect.
    QMetaObject::connectSlotsByName(this);

    fillTextSizeCombo(cb_field_font_size);
    // The number is stored as item data beside its text, so the value does not have to be parsed
    // from what is displayed.
    for (int corner = 0; corner <= 10; ++corner)
        cb_button_corner->addItem(QString::number(corner), corner);
    // Offers 20, 30 and so on up to 200. The 70 given to a new box is thus the sixth entry, while
    // a stored width such as 75 or 300 is valid data without an entry here.
    for (int width = 20; width <= 200; width += 10)
        cb_button_size->addItem(QString::number(width), width);
    setWidgetFont(pbSettings, 11, false);
    setWidgetFont(buttonBox, 11, true);
    setWidgetFont(fieldBox, 11, true);
}

void InspectorSearchEngine_general::refresh(WysiwygComponentData *workingCopy, WysiwygModuleGeneric *module)
{
    // Both the module and its data must be of the search box kind. Null arguments fail the casts
    // as well, and then nothing is bound.
    auto *search = dynamic_cast<TmsrlDataSearchEngine *>(workingCopy);
    if (!qobject_cast<TmsrlModuleSearchEngine *>(module) || !search)
        return;
    // The fields belong to the working copy and not to the module's own data. The hidden
    // vectorization check box is deliberately absent from these bindings.
    manager()->bindComboInt(cb_button_size, &search->buttonWidth);
    manager()->bindComboInt(cb_button_corner, &search->fieldCorner);
    manager()->bindComboInt(cb_field_font_size, &search->fieldFontSize);
    manager()->bindColor(field_border_color, &search->fieldBorderColor);
}

void InspectorSearchEngine_general::on_pbSettings_clicked()
{
    // The dialog lives on the stack, so it is gone once exec() returns. The cast gives both
    // branches of the conditional a common pointer type, and the sheet stands in as parent when
    // there is no view.
    UISearchSettings dialog(site(), view() ? static_cast<QWidget *>(view()) : this);
    ModalSeam::exec(&dialog, QStringLiteral("UISearchSettings"));
}

#include "moc_InspectorSearchEngine_general.cpp"
