#pragma once

#include "model/sitedata/DefinitionFile.h"

// The PHP script that mails the entries of one form: one file for every
// language of the page, written at the root of the site.
class FormPostScriptFile : public DefinitionFile
{
public:
    FormPostScriptFile();

    bool isPerLanguage() const override { return false; }
    // The script for the owning form (a TmsrlDataForm), with the labels of the
    // stream's data language; nothing for another owner.
    void writeContent(const GenerationStream *stream, QIODevice &file, XmlMapping *owner) override;
};
