#pragma once

#include "core/xml/XmlMapping.h"

#include <QString>

// What the translation editor remembers from one opening to the next: the
// languages, the catalogue set, the filters, the last selected message, the
// captions, the interface modes and the folder of the last exchange file.
// Stored as "traductor.xml" under the root element "Session".
class TraductorSession : public XmlMapping
{
public:
    TraductorSession() = default;
    void map(XmlMappingContext &ctx) override;

    QString SourceLocale;
    QString TargetLocale;
    bool ShowFinished = true;
    bool ShowContext = true;
    QString Mask;
    QString Context;
    QString SourceText;
    bool TargetViewDetailled = false;
    bool GuessesViewDetailled = false;
    bool DeveloperInterface = true;
    bool AdvancedInterface = false;
    QString CSV_ImportExport_folder;
};
