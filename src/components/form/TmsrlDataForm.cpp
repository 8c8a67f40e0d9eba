#include "components/form/TmsrlDataForm.h"

#include "components/form/TmsrlModuleForm.h"
#include "core/locale/Translators.h"
#include "model/component/ComponentKindCopy.h"
#include "model/text/StoredTextAlignment.h"
#include "model/visitor/ProjectVisitor.h"

#include <algorithm>

XML_MAPPING_REGISTER(TmsrlDataForm);

namespace {
// The form sheet offers 1 to 20 fields; a stored 0 is kept as read.
constexpr int kMaxFormFields = 20;
}

TmsrlDataForm::TmsrlDataForm()
{
    setSize(QSize(390, 300));
    formButtonProps.setEnabledOver(true);
    normaliseEditStyle(fieldEditTextStyle);
    refreshPostScript();
}

void TmsrlDataForm::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx);
    mapInt(ctx, QStringLiteral("nb_form_fields"), nbFormFields, 0, kMaxFormFields);
    mapObject(ctx, QStringLiteral("form_items"), formItems);
    mapObject(ctx, QStringLiteral("php_file_form_post"), postScript);
    mapObject(ctx, QStringLiteral("field_text_style"), fieldTextStyle);
    mapObject(ctx, QStringLiteral("field_edit_text_style"), fieldEditTextStyle);
    mapObject(ctx, QStringLiteral("field_bg_color"), fieldBgColor);
    mapObject(ctx, QStringLiteral("field_border_color"), fieldBorderColor);
    mapString(ctx, QStringLiteral("form_email_title"), formEmailTitle);
    mapTrimmedString(ctx, QStringLiteral("form_email"), formEmail);
    mapObject(ctx, QStringLiteral("form_button_props"), formButtonProps);
    mapBool(ctx, QStringLiteral("has_reset_field"), hasResetField);
    normaliseEditStyle(fieldEditTextStyle);
}

bool TmsrlDataForm::assignStoredFields(const WysiwygComponentData &other)
{
    return copySameKind(this, other, [this](const TmsrlDataForm &source) {
        assignGenericFields(source, false);
        nbFormFields = qBound(0, source.nbFormFields, kMaxFormFields);
        formItems = source.formItems; // records copied by assignment, as each record's own copy does
        postScript.copyFrom(&source.postScript);
        fieldTextStyle = source.fieldTextStyle;
        fieldTextStyle.setAlign(StoredTextAlignment::settled(fieldTextStyle.align()));
        fieldEditTextStyle = source.fieldEditTextStyle;
        fieldEditTextStyle.setAlign(StoredTextAlignment::settled(fieldEditTextStyle.align()));
        fieldBgColor.copyFrom(&source.fieldBgColor);
        fieldBorderColor.copyFrom(&source.fieldBorderColor);
        formEmailTitle = source.formEmailTitle;
        formEmail = source.formEmail.trimmed();
        formButtonProps.copyFrom(&source.formButtonProps);
        hasResetField = source.hasResetField;
        normaliseEditStyle(fieldEditTextStyle);
    });
}

WysiwygModuleGeneric *TmsrlDataForm::createModule()
{
    return new TmsrlModuleForm;
}

void TmsrlDataForm::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    updatePostScriptName();
    postScript.visit(visitor);
}

int TmsrlDataForm::fieldCount() const
{
    return std::max(0, std::min(nbFormFields, formItems.count()));
}

TmsrlLanguageDataForm *TmsrlDataForm::languageData(const QString &code)
{
    return dynamic_cast<TmsrlLanguageDataForm *>(
        WysiwygComponentData::languageData(code, true, TmsrlLanguageDataForm::staticClassName));
}

const TmsrlLanguageDataForm *TmsrlDataForm::findLanguageData(const QString &code) const
{
    for (const WysiwygLanguageData *entry : languageDataList().list()) {
        if (entry->matches(code))
            return dynamic_cast<const TmsrlLanguageDataForm *>(entry);
    }
    return nullptr;
}

QString TmsrlDataForm::submitLabel(const QString &language)
{
    return translateForLanguage("WebCommonMessages", "Validate", language);
}

QString TmsrlDataForm::resetLabel(const QString &language)
{
    return translateForLanguage("WebCommonMessages", "Reset", language);
}

QString TmsrlDataForm::postScriptName() const
{
    QString name = QStringLiteral("tmsrl_form_post_") + pageId() + QLatin1Char('_') + unid();
    // Page ids come from page files: nothing in them may lead the script out
    // of the site's root or end the script string of the page's form action.
    for (QChar &c : name) {
        if (c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('\\')
            || c == QLatin1Char('\'') || c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    return name + QStringLiteral(".php");
}

void TmsrlDataForm::updatePostScriptName()
{
    const QString name = postScriptName();
    if (postScript.fileName() == name)
        return;
    // The file name is not stored: a form read from its page gets it back
    // here. When the stored reference already publishes the script under that
    // name, its stamp stays, or every reopening would publish it again.
    const ResourceReference &stored = postScript.reference();
    if (postScript.folder().isEmpty() && stored.ref() == name && stored.synchroPublication() == name
        && !stored.synchroModification().isEmpty()) {
        postScript.setFileName(name);
        return;
    }
    postScript.setFolder(QString());
    postScript.setFileName(name);
    // The page's form posts to the new name: the script must be written
    // under it too, not under the name it was published with before.
    postScript.refreshPublication();
}

void TmsrlDataForm::refreshPostScript()
{
    updatePostScriptName();
    postScript.refreshPublication();
}

bool TmsrlDataForm::sameFieldLayout(const TmsrlDataForm &other, const QStringList &languages) const
{
    if (nbFormFields != other.nbFormFields)
        return false;
    for (const QString &code : languages) {
        // A missing entry reads as the empty entry languageData() would make.
        const TmsrlLanguageDataForm *mine = findLanguageData(code);
        const TmsrlLanguageDataForm *theirs = other.findLanguageData(code);
        if ((mine ? mine->labels() : QStringList()) != (theirs ? theirs->labels() : QStringList()))
            return false;
    }
    const int shared = std::min({formItems.count(), other.formItems.count(), nbFormFields,
                                 other.nbFormFields});
    for (int i = 0; i < shared; ++i) {
        if (formItems.at(i) != other.formItems.at(i))
            return false;
    }
    return true;
}

void TmsrlDataForm::normaliseEditStyle(TextStyle &style)
{
    style.setFamily(QStringLiteral("Arial"));
    style.setBold(false);
    style.setItalic(false);
    style.setUnderline(false);
}
