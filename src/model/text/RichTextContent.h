#pragma once

#include "core/xml/XmlMapping.h"
#include "core/xml/XmlRecordList.h"
#include "model/link/HyperLink.h"
#include "model/text/RichCharFormat.h"

#include <QRect>
#include <QString>

#include <optional>

class GenerationStream;
class RichCharList;

// Rich text in its stored form: a text in the rich-text markup and the links
// its link tags point to by index. Stored as a nested element of its owner.
class RichTextContent : public XmlMapping
{
public:
    using LinkList = XmlRecordList<HyperLink>;

    RichTextContent() = default;
    RichTextContent(const RichTextContent &) = default;
    RichTextContent &operator=(const RichTextContent &) = default;
    ~RichTextContent() override = default;

    const QString &text() const { return m_text; }
    LinkList &links() { return m_links; }
    const LinkList &links() const { return m_links; }
    bool isValidText() const { return m_validText; }
    bool isExceedingText() const { return m_exceedingText; }

    // Sets the markup; the link list is emptied.
    void setText(const QString &markup);
    void setText(const QString &markup, const LinkList &links);

    // Reads the markup into chars. With a link list, the list receives a copy
    // of the links and link tags are resolved against it; without one no
    // character has a link.
    void parse(RichCharList &chars, LinkList *links = nullptr) const;
    // The characters of the markup, "\n" for each line break.
    QString plainText() const;
    // The markup as an HTML fragment of a generated page: links become
    // anchors, an optional margin block, wrap points and hidden blanks
    // resolved; with cut, the text ends at its cut point.
    QString toHtml(const GenerationStream *stream, int margin, bool cut) const;
    // Lays the text out again in box and rewrites its markup and flags; with
    // a format, every character takes it and the alignment (-1 when none).
    void reflow(const QRect &box, bool withLinks, const std::optional<RichCharFormat> &format = std::nullopt,
                std::optional<int> alignment = std::nullopt);

    void map(XmlMappingContext &ctx) override;

private:
    LinkList m_links;
    QString m_text;
    bool m_validText = true;
    bool m_exceedingText = false;
};
