/*
 * Stores a sound component and writes it in two forms, as HTML for the page and as data XML. Both
 * writers take their values from the same SoundSettings and build the play options with the same
 * helper, so a change to one output usually concerns the other. They differ in how the link is
 * resolved: HtmlRendering for the page, FlashRendering for the data.
 */
#include "components/sound/TmsrlDataSound.h"

#include "components/playernavbar/PlayerEmbedding.h"
#include "components/sound/TmsrlModuleSound.h"
#include "model/component/ComponentKindCopy.h"
#include "model/generation/GenerationStream.h"
#include "model/visitor/ProjectVisitor.h"

XML_MAPPING_REGISTER(TmsrlDataSound);

// The generic fields are assigned first, then the sound's own settings; a field added to
// SoundSettings is covered by its copyFrom().
bool TmsrlDataSound::assignStoredFields(const WysiwygComponentData &other)
{
    return copySameKind(this, other, [this](const TmsrlDataSound &source) {
        assignGenericFields(source, false);
        m_settings.copyFrom(&source.m_settings);
    });
}

WysiwygModuleGeneric *TmsrlDataSound::createModule()
{
    return new TmsrlModuleSound;
}

void TmsrlDataSound::mapExtra(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("data"), m_settings);
}

void TmsrlDataSound::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    // The link is passed by address, together with the id of the page being visited, so the
    // visitor works on the stored link itself.
    visitor->visitHyperLink(&m_settings.file, visitor->pageId());
}

void TmsrlDataSound::writeHtml(GenerationStream *stream, int z)
{
    if (!stream || !stream->isEnabled())
        return;
    writeHtmlHeader(stream, z, false);
    PlayerEmbedding embedding;
    embedding.kind = QStringLiteral("sound");
    embedding.rect = rect();
    embedding.unid = unid();
    embedding.url = m_settings.file.urlForPage(stream, stream->project(), HyperLink::HtmlRendering);
    embedding.options = PlayerEmbedding::playOptions(m_settings.option_autoplay, m_settings.option_loop);
    embedding.volume = m_settings.default_volume;
    // Borrowed pointer into this object's settings; the embedding is a local used up by html()
    // below, so it never outlives them.
    embedding.navbar = &m_settings.navbar_graphic;
    stream->appendHtml(embedding.html(stream));
    writeHtmlFooter(stream);
}

void TmsrlDataSound::writeDataXml(GenerationStream *stream, int z)
{
    if (!stream || !stream->isEnabled())
        return;
    writeDataXmlHeader(stream, z, QStringLiteral("WebCompFlashSoundData"));
    m_settings.navbar_graphic.writeDataXml(rect(), stream);
    stream->writeString(QStringLiteral("tmsrl_url"),
                        m_settings.file.urlForPage(stream, stream->project(), HyperLink::FlashRendering));
    stream->writeString(QStringLiteral("tmsrl_options"),
                        PlayerEmbedding::playOptions(m_settings.option_autoplay, m_settings.option_loop));
    stream->writeInt(QStringLiteral("default_volume"), m_settings.default_volume);
    writeDataXmlFooter(stream);
}
