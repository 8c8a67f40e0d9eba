#pragma once

#include "core/crypto/SealKeySupply.h"
#include "model/generation/PageSealing.h"
#include "model/language/ModelTexts.h"
#include "model/link/HyperLink.h"

#include <QHash>
#include <memory>
#include <optional>

#include <QSet>
#include <QString>

class ColorPalette;
class ProjectGeneration;

// The per-build state shared by the streams of one build: the build itself and
// whether a search box was written (the site's search index is then updated
// after the pages).
class GenerationContext
{
public:
    explicit GenerationContext(ProjectGeneration *generation = nullptr)
        : m_generation(generation)
    {
    }

    ProjectGeneration *generation() const { return m_generation; }

    // Set by the search box writers; only ever goes from false to true.
    bool searchBoxGenerated = false;
    // Set by the site build when a page holds a shop.
    bool shopGenerated = false;
    // Pages whose files this build wrote (not found unchanged): what the
    // site-wide files kept of them is made again.
    QSet<QString> pagesWritten;
    // Keys for the protected pages' seals, asked for by the site build before
    // a protected page's languages are generated.
    SealKeySupply sealKeys;
    // While one language of a protected page is built: the key its HTML is
    // sealed with and the files sealed with it (see PageSealing).
    std::optional<PageSealing> pageSealing;
    // Pictures the image jobs make under a sealed name, sealed in place with
    // their page's key once made.
    QHash<QString, SealKey> imagesToSeal;
    // The texts of the model the site was made from (none for other sites),
    // read by the build from the site's folder.
    ModelTexts modelTexts;
    // The languages whose pages some page of another language links to (a
    // language switch, a link to a page in a language): the build tells of
    // a language a visitor cannot reach.
    QSet<QString> linkedLanguages;
    void noteLinkedLanguages(const QStringList &kinds)
    {
        for (const QString &kind : kinds)
            if (kind.startsWith(HyperLink::languageLinkPrefix()))
                linkedLanguages.insert(kind.mid(HyperLink::languageLinkPrefix().size()));
    }
    // The site's theme colours, which the colours given by their place in
    // the theme are written in; set by the site build.
    std::shared_ptr<const ColorPalette> palette;

private:
    ProjectGeneration *m_generation = nullptr;
};
