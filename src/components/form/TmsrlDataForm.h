#pragma once

#include "components/buttonstyle/ButtonProperties.h"
#include "components/form/FormFieldProperties.h"
#include "components/form/FormPostScriptFile.h"
#include "components/form/TmsrlLanguageDataForm.h"
#include "core/xml/XmlRecordList.h"
#include "model/color/TmsrlColor.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/text/TextStyle.h"

// A contact form on a page: a column of fields (labels, one-line inputs,
// lists, text areas), a submit button and an optional reset button. The
// published form posts to a PHP script generated for this form alone, which
// mails the entries to the address set in the editor.
//
// The field records only grow: lowering the field count leaves the surplus
// records (and texts) in place, so raising it again brings the fields back.
// Every reader works on the first fieldCount() records.
class TmsrlDataForm : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataForm)
public:
    TmsrlDataForm();

    int nbFormFields = 0;
    XmlRecordList<FormFieldProperties> formItems;
    FormPostScriptFile postScript;
    TextStyle fieldTextStyle;
    // The style of typed text: always Arial, never bold, italic or underlined.
    TextStyle fieldEditTextStyle;
    TmsrlColor fieldBgColor;
    TmsrlColor fieldBorderColor;
    QString formEmailTitle;
    QString formEmail;
    // The look of the submit and reset buttons.
    ButtonProperties formButtonProps;
    bool hasResetField = true;

    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    WysiwygModuleGeneric *createModule() override;
    bool hasBackground() const override { return true; }
    void visit(ProjectVisitor *visitor) override;
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

    // The smaller of the field count and the number of records.
    int fieldCount() const;
    // The entry of a language, created when missing.
    TmsrlLanguageDataForm *languageData(const QString &code);
    // The entry of a language, or null: for readers that must leave the data
    // as it is (painting, comparing, writing the site).
    const TmsrlLanguageDataForm *findLanguageData(const QString &code) const;

    static QString submitLabel(const QString &language);
    static QString resetLabel(const QString &language);
    const TextStyle &buttonTextStyle() const { return formButtonProps.textStyle(); }

    bool hasEmail() const { return !formEmail.isEmpty(); }
    // "tmsrl_form_post_<page id>_<unid>.php", with "." (and anything that
    // could leave the site's folder or break a script string) as "_".
    QString postScriptName() const;
    void updatePostScriptName();
    // The script is written again at the next build.
    void refreshPostScript();
    // The script holds the labels of each language.
    void languageEntryReplaced() override { refreshPostScript(); }
    // Same count, same records over the shared range and the same labels in
    // each of the languages; default values and list choices do not count.
    bool sameFieldLayout(const TmsrlDataForm &other, const QStringList &languages) const;

    // Arial, not bold, italic or underlined.
    static void normaliseEditStyle(TextStyle &style);
};
