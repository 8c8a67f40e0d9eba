/*
 * Describes the bodies of timeline, movie and plain definition tags as layouts, and adds
 * hand-written XML handling where a field list is not enough. Metadata holds its RDF as text:
 * reading XML cuts the RDF element out into a document of its own, and writing parses that text
 * again and grafts the tree into the output. UnknownTag carries its code in an attribute, since
 * its class does not fix one. Some layouts also set context values on entry, which nested records
 * then read.
 */
#include "swf/records/ControlTags.h"

#include "swf/core/SwfMemory.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfRegistry.h"
#include "swf/core/SwfWriter.h"

#include <cstdio>
#include <libxml/xmlsave.h>

namespace swfml {

// An empty layout: the tag has no body, and its code alone carries the meaning.
SWF_RECORD_LAYOUT(End)
{
    static const SwfLayout layout = SwfLayoutBuilder<End>("End").build();
    return layout;
}

SWF_RECORD_LAYOUT(ShowFrame)
{
    static const SwfLayout layout = SwfLayoutBuilder<ShowFrame>("ShowFrame").build();
    return layout;
}

// The context has to be changed on entry, before the colour record is handled, because the alpha
// condition in Color's layout looks at it.
SWF_RECORD_LAYOUT(SetBackgroundColor)
{
    // No alpha byte, whatever the colour element says.
    static const SwfLayout layout = SwfLayoutBuilder<SetBackgroundColor>("SetBackgroundColor")
        .onEnter(OpAll, [](SetBackgroundColor &, SwfContext &c) { c.alpha = false; })
        .record("color", &SetBackgroundColor::color)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(RemoveObject)
{
    static const SwfLayout layout = SwfLayoutBuilder<RemoveObject>("RemoveObject")
        .word("objectID", &RemoveObject::objectID)
        .word("depth", &RemoveObject::depth)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(RemoveObject2)
{
    static const SwfLayout layout = SwfLayoutBuilder<RemoveObject2>("RemoveObject2")
        .word("depth", &RemoveObject2::depth)
        .build();
    return layout;
}

// Whatever follows the label's terminating zero lands in flags as raw bytes.
SWF_RECORD_LAYOUT(FrameLabel)
{
    static const SwfLayout layout = SwfLayoutBuilder<FrameLabel>("FrameLabel")
        .string("label", &FrameLabel::label).warn()
        .rest("flags", &FrameLabel::flags)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(ScriptLimits)
{
    static const SwfLayout layout = SwfLayoutBuilder<ScriptLimits>("ScriptLimits")
        .word("maxRecursionDepth", &ScriptLimits::maxRecursionDepth)
        .word("timeout", &ScriptLimits::timeout)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(SetTabIndex)
{
    static const SwfLayout layout = SwfLayoutBuilder<SetTabIndex>("SetTabIndex")
        .word("depth", &SetTabIndex::depth)
        .word("tabIndex", &SetTabIndex::tabIndex)
        .build();
    return layout;
}

// The widths 3+1+3+1+24 fill exactly 32 bits, so the reserved fields must stay to hold the flags
// in place: in the first byte hasMetaData is 0x10 and useNetwork 0x01.
SWF_RECORD_LAYOUT(FileAttributes)
{
    static const SwfLayout layout = SwfLayoutBuilder<FileAttributes>("FileAttributes")
        .ubits("reserved1", &FileAttributes::reserved1, 3).notRead()
        .flag("hasMetaData", &FileAttributes::hasMetaData)
        .ubits("reserved2", &FileAttributes::reserved2, 3).notRead()
        .flag("useNetwork", &FileAttributes::useNetwork)
        .ubits("reserved3", &FileAttributes::reserved3, 24).notRead()
        .build();
    return layout;
}

namespace {
// Indentation between elements is layout, not content: dropped so that the
// document is indented the same wherever it was embedded.
void dropIndentation(xmlNodePtr node)
{
    // Blank text counts as indentation only beside an element. In a leaf it is the content, so an
    // element holding a single space keeps it; this needs a full look at the children before the
    // first removal.
    bool hasElement = false;
    for (xmlNodePtr c = node->children; c; c = c->next)
        hasElement = hasElement || c->type == XML_ELEMENT_NODE;
    for (xmlNodePtr c = node->children; c;) {
        // Fetched first, because the node may be freed below.
        xmlNodePtr next = c->next;
        if (c->type == XML_ELEMENT_NODE) {
            dropIndentation(c);
        } else if (hasElement && c->type == XML_TEXT_NODE && xmlIsBlankNode(c)) {
            xmlUnlinkNode(c);
            xmlFreeNode(c);
        }
        c = next;
    }
}

// The first child whose local name is "RDF", serialised as its own indented document.
void readRdf(Metadata &m, xmlNodePtr node, SwfContext &)
{
    // Cleared before the search, so that an element without RDF leaves an empty value and not an
    // earlier one.
    m.RDF.clear();
    xmlNodePtr rdf = nullptr;
    for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST "RDF") == 0) {
            rdf = c;
            break;
        }
    }
    if (!rdf) {
        SwfMessages::errf("WARNING: no RDF child element in %s element", SwfXml::nodeName(node).constData());
        return;
    }
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    // A deep copy, so dropping the indentation leaves the tree being parsed untouched.
    xmlNodePtr copy = xmlDocCopyNode(rdf, doc, 1);
    // Must come before the dump: libxml2 does not indent the children of an element that has text
    // among them, so leftover blanks would switch the formatting off there.
    dropIndentation(copy);
    xmlDocSetRootElement(doc, copy);
    xmlChar *text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &text, &size, "UTF-8", 1);
    // The bytes are copied into the QByteArray, after which the libxml2 buffer can go; freeing the
    // document also frees the copied tree.
    m.RDF = QByteArray(reinterpret_cast<const char *>(text), size);
    xmlFree(text);
    xmlFreeDoc(doc);
}
} // namespace

SWF_RECORD_LAYOUT(Metadata)
{
    static const SwfLayout layout = SwfLayoutBuilder<Metadata>("Metadata")
        .string("RDF", &Metadata::RDF).parsedBy(readRdf)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineSprite)
{
    static const SwfLayout layout = SwfLayoutBuilder<DefineSprite>("DefineSprite")
        .word("objectID", &DefineSprite::objectID)
        .word("frames", &DefineSprite::frames)
        .list("tags", &DefineSprite::tags, [](const QByteArray &n) {
            // Children are created by element name from the tag registry, so a tag class becomes
            // usable inside a sprite through its registry row.
            return SwfRegistry::createByName(SwfRegistry::Family::Tag, n);
        })
        .build();
    return layout;
}

// XML supplies the bytes, and the tag length is then set from their count, 0 for an empty body.
SWF_RECORD_LAYOUT(UnknownTag)
{
    static const SwfLayout layout = SwfLayoutBuilder<UnknownTag>("UnknownTag")
        .data("data", &UnknownTag::data)
        .onLeave(OpParseXml, [](UnknownTag &t, SwfContext &) { t.setLength(int(t.data.size())); })
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineShape4)
{
    static const SwfLayout layout = builder("DefineShape4").build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineMorphShape)
{
    static const SwfLayout layout = builder("DefineMorphShape").build();
    return layout;
}

// OpAll makes every operation start from the same two context values, overwriting what was set
// there before.
SWF_RECORD_LAYOUT(DefineFont)
{
    static const SwfLayout layout = builder("DefineFont")
        .onEnter(OpAll, [](PlainDefinition &, SwfContext &c) {
            c.tagVersion = 1;
            c.wideGlyphOffsets = false;
        })
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineFontInfo3)
{
    static const SwfLayout layout = builder("DefineFontInfo3").build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineFont3)
{
    static const SwfLayout layout = builder("DefineFont3").build();
    return layout;
}

SWF_RECORD_LAYOUT(DefineScalingGrid)
{
    static const SwfLayout layout = SwfLayoutBuilder<DefineScalingGrid>("DefineScalingGrid")
        .word("objectID", &DefineScalingGrid::objectID)
        .record("splitter", &DefineScalingGrid::splitter)
        .build();
    return layout;
}

void UnknownTag::parseXML(xmlNodePtr node, SwfContext &ctx)
{
    // The tag code is hexadecimal, with or without "0x".
    if (SwfXml::hasAttribute(node, "id")) {
        bool ok = false;
        QByteArray id = SwfXml::attribute(node, "id").trimmed();
        if (id.startsWith("0x") || id.startsWith("0X"))
            id = id.mid(2);
        // Both "2A" and "0x2A" give 42. Text that is no hexadecimal number leaves the type as it
        // was, which is -1 for a newly built tag.
        const int code = id.toInt(&ok, 16);
        if (ok)
            m_type = code;
    }
    layout().parseXml(*this, node, ctx);
}

void UnknownTag::writeXML(xmlNodePtr parent, SwfContext &ctx)
{
    xmlNodePtr element = SwfXml::newElement(parent, "UnknownTag", ctx);
    if (!element)
        return;
    char id[16];
    // The mask keeps the low 10 bits, so code 5 is written as 0x05 and an unset -1 as 0x3FF; the
    // text is at most 5 characters and fits the buffer.
    std::snprintf(id, sizeof id, "0x%02X", m_type & 0x3FF);
    layout().writeXml(*this, element, ctx);
    SwfXml::setAttribute(element, "id", id, ctx);
}

namespace {

// Puts a text node of ampersand, name and semicolon in the reference's place and returns it, so a
// walk can go on from the same position. The text is taken literally and its ampersand is escaped
// on output. xmlReplaceNode only unlinks the old node, hence the separate free.
xmlNodePtr replaceByItsText(xmlNodePtr reference)
{
    const QByteArray written = "&" + QByteArray(reinterpret_cast<const char *>(reference->name)) + ";";
    xmlNodePtr text = xmlNewDocText(reference->doc, BAD_CAST written.constData());
    xmlReplaceNode(reference, text);
    xmlFreeNode(reference);
    return text;
}

// An entity reference is only readable beside the declaration of its own
// document type, which the swfml document does not carry: every reference in
// the copy becomes text spelling it, so the output parses (and reads back as
// that text). Iterative: the depth of the copy is the input's.
void spellEntityReferences(xmlNodePtr root)
{
    xmlNodePtr node = root;
    while (node) {
        if (node->type == XML_ENTITY_REF_NODE)
            node = replaceByItsText(node);
        if (node->type == XML_ELEMENT_NODE) {
            // Attribute values are child lists too and can hold references, but the walk through
            // children does not reach them.
            for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next) {
                for (xmlNodePtr part = attribute->children; part;) {
                    xmlNodePtr next = part->next;
                    if (part->type == XML_ENTITY_REF_NODE)
                        replaceByItsText(part);
                    part = next;
                }
            }
            if (node->children) {
                node = node->children;
                continue;
            }
        }
        // With nothing below, climb to the nearest ancestor that has a following sibling. Stopping
        // at the root keeps the walk inside the copy and ends it after the last leaf.
        while (node != root && !node->next)
            node = node->parent;
        if (node == root)
            break;
        node = node->next;
    }
}

} // namespace

void Metadata::writeXML(xmlNodePtr parent, SwfContext &ctx)
{
    // The RDF document is embedded as XML; text that is no XML leaves the element empty.
    xmlNodePtr element = SwfXml::newElement(parent, "Metadata", ctx);
    // Parsed once and copied once.
    if (!element || !ctx.spend(2 * SwfMemory::textCost(4 * RDF.size())))
        return;
    // Entity substitution is not requested, so references can remain as nodes and are dealt with
    // on the copy. Blank nodes are dropped, which lets the output be indented afresh, and no
    // network access is made for external parts.
    xmlDocPtr doc = xmlReadMemory(RDF.constData(), int(RDF.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS);
    if (!doc)
        return;
    if (xmlNodePtr root = xmlDocGetRootElement(doc)) {
        // The copy is made for the output's document, since the parsed one is freed below.
        // References are respelled while the copy is still detached; xmlAddChild then hands it
        // over to the element.
        xmlNodePtr copy = xmlDocCopyNode(root, parent->doc, 1);
        spellEntityReferences(copy);
        xmlAddChild(element, copy);
    }
    xmlFreeDoc(doc);
}

} // namespace swfml
