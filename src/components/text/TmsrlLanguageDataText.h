#pragma once

#include "model/component/TmsrlLanguageDataGeneric.h"

#include <QMutex>

#include <memory>

class GenerationStream;
class PendingText;
class TmsrlDataText;

// The text of one language of a text component, in the component's markup.
// In memory the markup carries sizes in points (the editor's unit); the page
// file carries them in pixels. Reading a text of the previous format gives it
// the current root tag; a stored text that is not markup at all (HTML of old
// pages, pasted plain text) is converted by the owning component.
class TmsrlLanguageDataText : public TmsrlLanguageDataGeneric
{
    XML_MAPPING_CLASS(TmsrlLanguageDataText)
public:
    TmsrlLanguageDataText() = default;
    TmsrlLanguageDataText(const TmsrlLanguageDataText &other);
    TmsrlLanguageDataText &operator=(const TmsrlLanguageDataText &other);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
    void visit(ProjectVisitor *visitor) override;

    // The text; one still being made is waited for.
    const QString &text() const;
    void setText(const QString &text);
    // The text becomes what pending makes.
    void setPendingText(std::shared_ptr<PendingText> pending);
    // The text still being made, if any.
    std::shared_ptr<PendingText> pendingText() const;

    // Every "s=" size of the markup scaled to pixels (up) or to points.
    static QString scaleMarkupSizes(const QString &text, bool up);
    // The text held in memory as reading its stored form back gives it.
    static QString asReadBack(const QString &text);
    // Whether the text is what reading its stored form back gives
    // (asReadBack() leaves it as it is). Known without a look at the text
    // for a text read from its stored form; found out once otherwise.
    bool readsBackAsItself() const;

    // The text as plain words (search index).
    QString plainText() const;
    // The page's HTML version of the text.
    QString hiddenHtml(const GenerationStream *stream) const;
    // The text as HTML in a generated page; hasLinks (when given) tells
    // whether a run carries a link.
    QString siteHtml(const GenerationStream *stream, const TmsrlDataText *owner,
                     bool *hasLinks = nullptr) const;
    // The text for the site's player, sizes in pixels.
    QString pageDataText(const GenerationStream *stream) const;

private:
    // Guards the three below, which change together: two threads may read
    // one text (a page published by a worker while the window shows it),
    // and the first reading of a pending text writes its outcome here. Each
    // text has its own: copying one text never waits for another.
    mutable QMutex m_lock;
    // The text as last set; stands for the text while nothing is pending.
    mutable QString m_text;
    mutable std::shared_ptr<PendingText> m_pending;
    // readsBackAsItself() once known: 1 or 0; -1 while not known.
    mutable int m_readsBack = -1;
};

// Points to pixels (up: × 4 / 3) or back (× 3 / 4), rounded to a whole
// number, halves away from zero.
double scaleFontSize(double value, bool up);
