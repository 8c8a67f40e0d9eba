/*
 * Reads an old contact form and builds the current one from it. mapKind fills the fields, and
 * convert copies them after the shared base fields, letting the records that were read decide how
 * many fields there are. Labels travel apart, in language records of the class that
 * languageDataClassName names. visit still reports the old post script, although convert leaves it
 * behind.
 */
#include "legacy/form/WebCompFormData.h"

#include "components/form/TmsrlDataForm.h"
#include "components/form/TmsrlLanguageDataForm.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"
#include "legacy/form/LanguageDependantDataForm.h"
#include "model/visitor/ProjectVisitor.h"

XML_MAPPING_REGISTER(WebCompFormData);

WebCompFormData::WebCompFormData()
{
    // Set at construction, so it is the starting state that a stored "form_button_props" is read
    // over.
    formButtonProps.setEnabledOver(true);
}

QString WebCompFormData::languageDataClassName() const
{
    return LanguageDependantDataForm::staticClassName;
}

void WebCompFormData::mapKind(XmlMappingContext &ctx)
{
    // The count is read apart from the records and does not size the list; convert compares the
    // two.
    mapInt(ctx, QStringLiteral("nb_form_fields"), nbFormFields, 0, 20);
    mapObject(ctx, QStringLiteral("form_items"), formItems);
    mapObject(ctx, QStringLiteral("file_form_post"), fileFormPost);
    mapObject(ctx, QStringLiteral("field_text_style"), fieldTextStyle);
    mapObject(ctx, QStringLiteral("field_edit_text_style"), fieldEditTextStyle);
    mapColor(ctx, QStringLiteral("field_bg_color"), fieldBgColor);
    mapColor(ctx, QStringLiteral("field_border_color"), fieldBorderColor);
    mapString(ctx, QStringLiteral("form_email_title"), formEmailTitle);
    mapString(ctx, QStringLiteral("form_email"), formEmail);
    mapObject(ctx, QStringLiteral("form_button_props"), formButtonProps);
    mapBool(ctx, QStringLiteral("has_reset_field"), hasResetField);
}

void WebCompFormData::visit(ProjectVisitor *visitor)
{
    WebCompData::visit(visitor);
    // The guard covers this reference alone: the base's visit above is called even with a null
    // visitor.
    if (visitor)
        visitor->visitReference(&fileFormPost, QStringLiteral("file_form_post"));
}

std::unique_ptr<XmlMapping> WebCompFormData::convert(double sourceVersion)
{
    std::unique_ptr<TmsrlDataForm> target =
        LegacyConversion::createCurrent<TmsrlDataForm>(sourceVersion, TmsrlDataForm::staticClassName);
    if (!target)
        return nullptr;
    LegacyBounds bounds(*this);
    LegacyConversion::fillBase(*this, *target, bounds, LegacyConversion::KeepRatioSize::SizeLessBorder,
                               LegacyConversion::Background::Copy);
    // A mismatch is logged and the conversion goes on: a stored count of 5 with 3 records gives a
    // form of 3 fields.
    if (nbFormFields != formItems.count()) {
        qWarning("page %s, %s: %d fields stored for a count of %d; the form takes %d",
                 qPrintable(pageId()), qPrintable(className()), formItems.count(), nbFormFields,
                 formItems.count());
    }
    target->nbFormFields = formItems.count();
    target->formItems = formItems;
    target->formEmail = formEmail;
    target->formEmailTitle = formEmailTitle;
    target->fieldTextStyle = fieldTextStyle;
    target->fieldEditTextStyle = fieldEditTextStyle;
    target->fieldBgColor.setColor(fieldBgColor);
    target->fieldBorderColor.setColor(fieldBorderColor);
    target->formButtonProps = formButtonProps;
    target->hasResetField = hasResetField;
    // The labels are not among the fields copied above, so they need this step, which is told the
    // class of the current form's language record.
    LegacyConversion::carryLanguageData(*this, *target, TmsrlLanguageDataForm::staticClassName);
    return target;
}
