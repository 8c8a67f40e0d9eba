#pragma once

#include "core/xml/XmlRecordList.h"
#include "model/reference/ImageReference.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class GlyphCollector;
class HyperLink;
class ModificationStamp;
class ReferenceIndex;
class SearchWords;
class SynchronizedElement;
class OpenSite;
class XmlMapping;

// One query over the references of a site. It is carried from the project to
// its pages, from a page to its values and components; every holder of a
// reference hands it to the matching visit operation, and the kind decides
// whether the reference is collected, compared or changed.
class ProjectVisitor
{
public:
    enum Kind {
        None = 0,
        CollectImages = 1,
        RenameImages = 2,
        RegisterImages = 3,
        PublishImages = 4,
        FindReferences = 5,
        ForceRepublish = 6,
        RenewImages = 7,
        CollectNames = 8,
        CollectReferences = 9,
        CollectFileLinks = 10,
        ClearForeignLinks = 11,
        DeletePageReferences = 12,
        ResetFileLinks = 13,
        ReplaceReference = 14,
        RemoveReference = 15,
        TransferLanguageData = 16,
        CollectFonts = 17,
        CollectSearchIndex = 18
    };

    ProjectVisitor();
    explicit ProjectVisitor(int kind);
    ProjectVisitor(int kind, const QMap<QString, QString> *renameMap);
    ProjectVisitor(int kind, ReferenceIndex *index);
    ~ProjectVisitor();

    ProjectVisitor(const ProjectVisitor &) = delete;
    ProjectVisitor &operator=(const ProjectVisitor &) = delete;

    // For new visitors only: collectors, texts and results are left as they are.
    // Collectors belong to the visitor and go with it.
    void reset(int kind);

    void setupReplaceReference(SynchronizedElement *target, SynchronizedElement *replacement);
    void setupRemoveReference(SynchronizedElement *target);
    void setupDeleteReferences(const QString &pageId);
    void setupTransferLanguageData(const QString &sourceCode, const QString &targetCode);
    void setupCollectFonts();
    void setupCollectSearchIndex();
    void setupCollectReferences();

    int kind() const { return m_kind; }
    QString pageId() const { return m_pageId; }
    void setPageId(const QString &id) { m_pageId = id; }
    bool found() const { return m_found; }
    void setFound(bool found) { m_found = found; }
    bool isStopped() const { return m_stopped; }
    void stop() { m_stopped = true; }
    OpenSite *project() const { return m_project; }
    void setProject(OpenSite *project) { m_project = project; }
    // The component data being visited (null clears it).
    XmlMapping *component() const { return m_component; }
    void setComponent(XmlMapping *component) { m_component = component; }
    void setElement(SynchronizedElement *element) { m_targetElement = element; }
    void setLink(const HyperLink *link) { m_targetLink = link; }
    // Text 1 also limits a search-index visit to one language (empty: all).
    QString text1() const { return m_text1; }
    void setText1(const QString &text) { m_text1 = text; }
    QString text2() const { return m_text2; }

    const XmlRecordList<ImageReference> &images() const { return m_images; }
    bool hasImage(const QString &ref) const;
    // The recorded names in ascending text order.
    QStringList results() const { return m_results.keys(); }
    GlyphCollector *glyphs() const { return m_glyphs.get(); }
    SearchWords *searchWords() const { return m_searchWords.get(); }
    ReferenceIndex *referenceIndex() const { return m_index; }

    // False when the page was not visited yet in this query; else true with
    // its recorded found flag in result.
    bool cachedPageResult(const QString &pageId, bool *result = nullptr) const;
    // Records a new page; for a known page only a true flag replaces the old one.
    bool setPageResult(const QString &pageId, bool found);

    void visitElement(SynchronizedElement *element, const QString &name);
    void visitReference(SynchronizedElement *element, const QString &name);
    void visitImage(ImageReference *image, const QString &name);
    // True when the link was changed as a whole.
    bool visitHyperLink(HyperLink *link, const QString &name);
    // Texts that name a page (template, footer page).
    void visitString(QString &text, const QString &name);
    void visitStamp(ModificationStamp *stamp);
    void addName(const QString &text);

private:
    void record(const QString &name) { m_results.insert(name, true); }
    // Kind 5 records the page that holds the reference (its id), so that the
    // results name pages; outside a page, the name of what holds it.
    void recordUse(const QString &name) { record(m_pageId.isEmpty() ? name : m_pageId); }
    // Kind 5: whether a link or page-naming text points to the target.
    bool matchesTarget(const QString &target) const;

    int m_kind = None;
    SynchronizedElement *m_targetElement = nullptr;
    SynchronizedElement *m_replacementElement = nullptr;
    const HyperLink *m_targetLink = nullptr;
    XmlRecordList<ImageReference> m_images;
    QSet<QString> m_imageRefs; // the refs in m_images, for a constant-time look-up
    ReferenceIndex *m_index = nullptr;
    const QMap<QString, QString> *m_renameMap = nullptr;
    QString m_pageId;
    bool m_found = false;
    bool m_stopped = false;
    QMap<QString, bool> m_pageResults;
    QString m_text1;
    QString m_text2;
    QMap<QString, bool> m_results;
    std::unique_ptr<GlyphCollector> m_glyphs;
    std::unique_ptr<SearchWords> m_searchWords;
    XmlMapping *m_component = nullptr;
    OpenSite *m_project = nullptr;
};
