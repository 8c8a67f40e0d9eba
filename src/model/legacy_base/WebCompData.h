#pragma once

#include "core/xml/XmlMapping.h"
#include "model/background/BackgroundProperties.h"
#include "model/background/IdeSettings.h"
#include "model/language/LanguageDependantDataList.h"

#include <QDateTime>
#include <QRect>
#include <QStringList>

class GenerationStream;
class ProjectVisitor;
class SitePage;

// Common base of the component classes of the previous page format. Objects of
// these classes live only while a page of that format is read: the page reader
// converts each into the current component class and throws it away.
class WebCompData : public XmlMapping
{
public:
    WebCompData();
    ~WebCompData() override;

    WebCompData(const WebCompData &) = delete;
    WebCompData &operator=(const WebCompData &) = delete;

    // The base fields, then the kind's per-language list and its own fields.
    void map(XmlMappingContext &ctx) override;

    // A new object of the current component class, or null (the component is
    // then dropped from the page). The base converts nothing.
    virtual std::unique_ptr<XmlMapping> convert(double sourceVersion);

    // The component's box with its content.
    virtual void writeHtml(GenerationStream &stream, int z);
    virtual void writeHtmlContent(GenerationStream &stream, const QRect &contentRect);

    // Registered name of the kind's per-language class; null when the kind
    // keeps no per-language data.
    virtual QString languageDataClassName() const;
    virtual void mapKind(XmlMappingContext &ctx) = 0;
    // Passes the visitor to the background and to the per-language entries.
    virtual void visit(ProjectVisitor *visitor);

    // The page being read; set only around the conversion.
    void setPage(SitePage *page) { m_page = page; }
    SitePage *page() const { return m_page; }
    QString pageId() const;

    QRect rect() const { return m_rect; }
    void setRect(const QRect &rect) { m_rect = rect; }
    // left, top, right + 1, bottom + 1.
    QRect rectWithEdges() const;
    QString unid() const { return m_unid; }
    int zIndex() const { return m_zIndex; }
    void setZIndex(int z) { m_zIndex = z; }
    BackgroundProperties &background() { return m_background; }
    const BackgroundProperties &background() const { return m_background; }
    void setBackground(const BackgroundProperties &background);
    IdeSettings &ideSettings() { return m_ideSettings; }
    const IdeSettings &ideSettings() const { return m_ideSettings; }
    QStringList hiddenLanguages() const { return m_hiddenLanguages; }
    void setHiddenLanguages(const QStringList &codes) { m_hiddenLanguages = codes; }
    QDateTime modified() const { return m_modified; }
    // Records the current time as the time of the last change.
    void touch();

    LanguageDependantDataList &languageDataList() { return m_languageData; }
    LanguageDependantData *languageData(const QString &code, bool create, const char *className);
    // As languageData, with the code "" unless the component is on a multilingual page.
    LanguageDependantData *dataForLanguage(const QString &code, bool create, const char *className);
    void copyLanguageDataFrom(const WebCompData &other);

    bool isOnTemplatePage() const;
    bool isOnMultilanguagePage() const;
    // False without a page. An empty code on a multilingual page stands for the
    // site's main language.
    bool isShownInLanguage(const QString &code) const;

    // Copies unid, rect, background, hidden languages, z-index, modification
    // time and magnetism (one previous-format kind turned into another).
    void copyBaseFrom(const WebCompData &other);

    // The background's border size, plus what its rounded corners take.
    int borderInset() const;
    // rect moved inward by the border inset on all sides.
    QRect contentRect() const;

    // rect moved by the stream's origin offset.
    QRect rectOnPage(const GenerationStream &stream) const;
    // "position:absolute;" and the box geometry on the page.
    QString cssPosition(const GenerationStream &stream) const;

    void writeHtmlOpen(GenerationStream &stream, int z);
    void writeHtmlClose(GenerationStream &stream);

    // The opening of the component's object in the page data file.
    void writeDataXmlHeader(GenerationStream &stream, int z);
    void writeBackgroundValues(GenerationStream &stream);
    void writeDataXmlFooter(GenerationStream &stream);

private:
    // The background image goes to the build even when the page is not rewritten.
    void queueBackgroundImage(GenerationStream &stream);

    QRect m_rect;
    IdeSettings m_ideSettings;
    int m_zIndex = 0;
    QString m_unid;
    SitePage *m_page = nullptr;
    QStringList m_hiddenLanguages;
    BackgroundProperties m_background;
    LanguageDependantDataList m_languageData;
    QDateTime m_modified;
};
