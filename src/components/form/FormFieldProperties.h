#pragma once

#include "core/xml/XmlMapping.h"

class GenerationStream;

// One field of a contact form: its kind (0 label, 1 one-line input, 2 list of
// choices, 3 multi-line text area), its height in pixels, whether the visitor
// must fill it and the longest text it takes. The texts of a field live per
// language beside the records (TmsrlLanguageDataForm).
class FormFieldProperties : public XmlMapping
{
public:
    enum Type { Label = 0, EditText = 1, List = 2, TextArea = 3 };

    FormFieldProperties() = default;
    FormFieldProperties(const FormFieldProperties &) = default;
    FormFieldProperties &operator=(const FormFieldProperties &) = default;
    ~FormFieldProperties() override = default;

    int type = EditText;
    int height = 25;
    bool isMandatory = false;
    int maxChar = 512;

    bool operator==(const FormFieldProperties &other) const;
    bool operator!=(const FormFieldProperties &other) const { return !(*this == other); }

    void map(XmlMappingContext &ctx) override;
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }

    // The field's page-data block "<name class='ItemFormularyData'>" ...
    // "</name>" with the texts of the language being written.
    void writeDataXml(GenerationStream *stream, const QString &name, const QString &label,
                      const QString &value, const QString &defaultValue) const;
};
