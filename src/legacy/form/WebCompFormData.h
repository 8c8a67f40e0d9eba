#pragma once

#include "components/buttonstyle/ButtonProperties.h"
#include "components/form/FormFieldProperties.h"
#include "core/xml/XmlRecordList.h"
#include "model/legacy_base/WebCompData.h"
#include "model/reference/ResourceReference.h"
#include "model/text/TextStyle.h"

#include <QColor>

#include <memory>

// A contact form of the previous page format: its fields, their labels per
// language (LanguageDependantDataForm), the styles of labels, inputs and
// buttons, and the address the posts are mailed to. Read only to be converted
// into the current form, which makes its own post script: the old one
// ("file_form_post") is not carried.
class WebCompFormData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompFormData)
public:
    WebCompFormData();

    int nbFormFields = 0;
    XmlRecordList<FormFieldProperties> formItems;
    ResourceReference fileFormPost;
    TextStyle fieldTextStyle;
    TextStyle fieldEditTextStyle;
    QColor fieldBgColor{100, 100, 100, 150};
    QColor fieldBorderColor{100, 100, 100};
    QString formEmailTitle;
    QString formEmail;
    ButtonProperties formButtonProps;
    bool hasResetField = true;

    // The current form, or null (version other than 2.5, no current class).
    // Its field count is the number of field records read: a stored count
    // that disagrees with them would make the form's output read past its
    // records or hide fields.
    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
    QString languageDataClassName() const override;
    void mapKind(XmlMappingContext &ctx) override;
    // The base's visit, then the old post script.
    void visit(ProjectVisitor *visitor) override;
};
