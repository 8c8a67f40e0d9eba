#pragma once

#include "model/background/BackgroundProperties.h"
#include "model/component/WysiwygComponentData.h"
#include "model/visitor/ProjectVisitable.h"

#include <QRect>
#include <QStringList>

#include <memory>

class GenerationStream;
class HyperLink;
class ProjectVisitor;
class SitePage;

// The data every component kind shares beyond geometry and per-language
// entries: background, unique id, hidden languages, vector-text flag and the
// page that holds the component; and the pieces of generated output every kind
// writes the same way: the head and tail of its page-data record, its
// background lines, its positioned element in the page's HTML version, the box
// of embedded HTML and the drawing of its background.
//
// A kind's writeDataXml() typically calls writeDataXmlHeader(), writes its own
// lines, writeDataXmlBackground() when it has a background and ends with
// writeDataXmlFooter(); its writeHtml() calls writeHtmlHeader(), writes its
// content (with writeBackgroundScript() or writeCanvasBackground()) and ends
// with writeHtmlFooter().
class TmsrlDataGeneric : public WysiwygComponentData, public ProjectVisitable
{
public:
    TmsrlDataGeneric();

    using WysiwygComponentData::copyFrom;
    // The shared fields, then "unid", "hidden_langs", "text_vector". A read
    // that leaves the unid empty, or with anything but lower-case letters,
    // digits and "-", gives a new one: the unid goes unescaped into ids of the
    // generated HTML and JavaScript.
    void map(XmlMappingContext &ctx) override;
    // The stored fields, then the page id and the template flag, which are
    // not stored.
    void copyFrom(const WysiwygComponentData *other) override;
    // "background".
    void mapExtra(XmlMappingContext &ctx) override;
    // A pasted copy gets a new unid and the receiving page of site; data
    // from another site brings its images along and loses its links. False
    // without a site (after the new unid).
    bool adaptToContext(const WysiwygClipboardContext &source,
                        const WysiwygClipboardContext &target, OpenSite *site) override;

    // The background image (for kinds with a background) and the per-language
    // entries; a language transfer replaces the target language's entry by a
    // copy of the source's.
    void visit(ProjectVisitor *visitor) override;
    // The entry of language that a visitor of the published site meets,
    // where it is not the stored one: the main language's, relabelled,
    // where the component has no text of its own in language but has some
    // in main. Kinds that fall back entry by entry (a menu's labels, an
    // album's captions) merge the two. Null where the stored entry (or
    // none) is what is published. The component is left as it is.
    virtual std::unique_ptr<WysiwygLanguageData> publishedLanguageData(const QString &language,
                                                                       const QString &main) const;
    // A language's entry was replaced by a copy of another's (a language
    // started as a copy, the texts of another language copied in): kinds
    // whose generated files hold their texts give those files a new stamp,
    // so that the next publication sends them again.
    virtual void languageEntryReplaced() {}
    // A language was added to the site: a language switch (a bar of links
    // to the site's languages) gains an entry leading to it, so that every
    // switch of the site offers every language. True when the component
    // changed; the kinds that are no switch leave it as it is.
    virtual bool joinLanguage(const QString &code)
    {
        Q_UNUSED(code);
        return false;
    }
    // Brings derived data up to date before the page is saved again; nothing
    // to do for the kinds that keep none.
    virtual void refresh() {}
    // Content that changes by itself on the canvas (an animated picture).
    virtual bool hasLiveContent() const { return false; }
    virtual bool hasContent() const { return true; }
    // Kinds that draw a background turn on the background handling.
    virtual bool hasBackground() const { return false; }
    // Whether the page's generation must give the component a layer of its own
    // above the player.
    virtual bool needsHtmlLayer() const { return false; }
    // The component's record of the page data file and its part of the
    // page's HTML version; nothing here.
    virtual void writeDataXml(GenerationStream *stream, int z);
    virtual void writeHtml(GenerationStream *stream, int z);

    BackgroundProperties &background() { return m_background; }
    const BackgroundProperties &background() const { return m_background; }
    QString unid() const { return m_unid; }
    void renewUnid();
    // Whether a text may serve as a unid: lower-case letters, digits and "-".
    static bool isSafeUnid(const QString &unid);
    QStringList hiddenLanguages() const { return m_hiddenLanguages; }
    void setHiddenLanguages(const QStringList &codes) { m_hiddenLanguages = codes; }
    bool textVector() const { return m_textVector; }
    void setTextVector(bool on) { m_textVector = on; }
    // The stored flag itself, for the inspector sheets' bindings.
    bool *textVectorField() { return &m_textVector; }
    // Set while a page's components are collected for generation: the
    // component belongs to the page's template.
    bool fromTemplate() const { return m_fromTemplate; }
    void setFromTemplate(bool on) { m_fromTemplate = on; }

    // Copies the page's id; a null page changes nothing.
    void setPage(const SitePage *page);
    QString pageId() const { return m_pageId; }

    // The component's rectangle on its page (position and unrotated size).
    QRect rect() const;
    // rect() for an unrotated component; else at the position, the size of
    // the rotated rectangle's bounding box rounded to whole pixels.
    QRect boundingRect() const;
    // (0, 0, width, height) inside the border and the rounded corners of a
    // kind with a background.
    QRect contentRect() const;
    // False only on a multilingual page whose hidden languages hold the code
    // (exact case); an empty code stands for the site's message language.
    bool isShownInLanguage(const SitePage *page, const QString &code) const;
    // Texts of rotated components are drawn as vectors too.
    bool useTextVector() const { return m_textVector || geometry().rot != 0; }
    QString htmlId() const { return QStringLiteral("pv-id-") + m_unid; }

    // The page-data record: "<object class='...'>", the shared lines, the
    // background lines and "</object>". An empty class name stands for the
    // registered one.
    void writeDataXmlHeader(GenerationStream *stream, int z, const QString &className);
    void writeDataXmlBackground(GenerationStream *stream);
    void writeDataXmlFooter(GenerationStream *stream);
    // The positioned (and turned) element of the HTML version, declared to
    // the page's load script; with the shadow margin (forced, or for a
    // background with a shadow) the element is 6 pixels larger on each side.
    void writeHtmlHeader(GenerationStream *stream, int z, bool forceShadowMargin);
    void writeHtmlFooter(GenerationStream *stream);
    // The box that holds embedded HTML in the page file.
    void writeHtmlBoxHeader(GenerationStream *stream, int z);
    void writeHtmlBoxFooter(GenerationStream *stream);
    // The canvas the page's script draws the background on, inside the link
    // when one is defined; with coverWhenRotated, a rotated component gets a
    // transparent cover over it.
    void writeCanvasBackground(GenerationStream *stream, const QRect &rect, bool coverWhenRotated,
                               const HyperLink &link);
    // The arguments of the background drawing call.
    QString canvasArguments(const GenerationStream *stream, const QRect &rect) const;
    // The canvas without link, and its drawing call in the load script.
    void writeBackgroundScript(GenerationStream *stream, const QRect &rect, bool coverWhenRotated);

protected:
    // The stored shared fields of other taken in memory (geometry, copies of
    // the per-language entries, background, unid, hidden languages, vector-text
    // flag), as reading its dump would; the page id, which is not stored, only
    // with withPageId. For the kinds' own in-memory copies.
    void assignGenericFields(const TmsrlDataGeneric &other, bool withPageId);
    void visitLanguageData(ProjectVisitor *visitor);
    void transferLanguageData(const QString &sourceCode, const QString &targetCode);

private:
    void queueBackgroundImage(const GenerationStream *stream) const;

    BackgroundProperties m_background;
    QStringList m_hiddenLanguages;
    QString m_unid;
    bool m_textVector = false;
    bool m_fromTemplate = false;
    QString m_pageId;
    quint32 m_ownerId;
};
