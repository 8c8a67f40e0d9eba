/*
 * Ties the fields of the editor's session to the names under which they are stored.
 */
#include "traductor/window/TraductorSession.h"

void TraductorSession::map(XmlMappingContext &ctx)
{
    // The quoted names belong to the stored format: after a change to one, a value saved under the
    // old name is no longer found and the field is left without it.
    mapString(ctx, QStringLiteral("SourceLocale"), SourceLocale);
    mapString(ctx, QStringLiteral("TargetLocale"), TargetLocale);
    mapBool(ctx, QStringLiteral("ShowFinished"), ShowFinished);
    mapBool(ctx, QStringLiteral("ShowContext"), ShowContext);
    mapString(ctx, QStringLiteral("Mask"), Mask);
    mapString(ctx, QStringLiteral("Context"), Context);
    mapString(ctx, QStringLiteral("SourceText"), SourceText);
    mapBool(ctx, QStringLiteral("TargetViewDetailled"), TargetViewDetailled);
    mapBool(ctx, QStringLiteral("GuessesViewDetailled"), GuessesViewDetailled);
    mapBool(ctx, QStringLiteral("DeveloperInterface"), DeveloperInterface);
    mapBool(ctx, QStringLiteral("AdvancedInterface"), AdvancedInterface);
    mapString(ctx, QStringLiteral("CSV_ImportExport_folder"), CSV_ImportExport_folder);
}
