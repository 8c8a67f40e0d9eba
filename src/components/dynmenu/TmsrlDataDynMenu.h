#pragma once

#include "components/dynmenu/DynMenuGraphics.h"
#include "components/dynmenu/DynMenuTree.h"
#include "model/component/TmsrlDataGeneric.h"

#include <QList>

#include <memory>

class TmsrlLanguageDataDynMenu;

// A dynamic menu on a page: a bar of root entries whose sub-menus open on
// mouse-over in the generated site. Holds the entry tree shared by all
// languages and the menu's look; the labels live in the per-language data.
// Writes a page-data object for the player and, for the HTML rendering, a
// table of the bar with mouse handlers calling the site's menu script.
class TmsrlDataDynMenu : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataDynMenu)
public:
    TmsrlDataDynMenu();

    DynMenuTree &menuData() { return m_menuData; }
    const DynMenuTree &menuData() const { return m_menuData; }
    DynMenuGraphics &menuGraphics() { return m_menuGraphics; }
    const DynMenuGraphics &menuGraphics() const { return m_menuGraphics; }

    // The entry of that language, created (and appended) when missing.
    TmsrlLanguageDataDynMenu *languageData(const QString &code);

    // The entries a visitor reading the stream's language meets: each of
    // that language's entries that has a label; where one has none, the
    // site's main language's (the build log names it), the bar then laid
    // out again for the labels it shows. Adds no entry to the component.
    std::unique_ptr<TmsrlLanguageDataDynMenu> publishedEntries(const GenerationStream *stream);
    // The entries of language with each one that has no label taken from
    // main (its label appended to taken), as stored: not laid out again.
    std::unique_ptr<TmsrlLanguageDataDynMenu> mergedEntries(const QString &language, const QString &main,
                                                           QStringList *taken) const;
    // The merged entries where any was taken from main.
    std::unique_ptr<WysiwygLanguageData> publishedLanguageData(const QString &language,
                                                               const QString &main) const override;

    // Whether the menu is a language switch: it has entries, and each one
    // (without a sub-menu) switches to a language of the site.
    bool isLanguageSwitch() const;
    // A switch without an entry for the language gets one, labelled with
    // the language's own name in every language, the bar laid out again.
    bool joinLanguage(const QString &code) override;
    // A language switch's entry: the language's own name, switching to it
    // in the same window.
    static DynMenuNode languageSwitchEntry(const QString &code);

    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    WysiwygModuleGeneric *createModule() override;
    void visit(ProjectVisitor *visitor) override;
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

    // The mouse handlers of one cell of the bar. With a list, the cell
    // opens a sub-menu of those entries below (horizontal) or beside
    // (vertical) the rectangle; without one it only closes what is open.
    // entryHeight is the height the list's entries are measured in.
    QString mouseAttributes(GenerationStream *stream, const QString &id,
                            const QList<const DynMenuNode *> *list, const QRect &rect, int entryHeight) const;

private:
    DynMenuTree m_menuData;
    DynMenuGraphics m_menuGraphics;
};
