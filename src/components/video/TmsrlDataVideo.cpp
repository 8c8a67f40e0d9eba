/*
 * Holds a video component's settings and turns them into page output, as HTML or as data XML. Both
 * writers branch on the stored type. An online video goes through onlineVideoHtml, which decides
 * whether the pasted text is markup, a known watch address or something else; a video file is
 * written with its address, play options, volume and bar look.
 */
#include "components/video/TmsrlDataVideo.h"

#include "components/playernavbar/PlayerEmbedding.h"
#include "components/video/TmsrlModuleVideo.h"
#include "components/video/VideoHosts.h"
#include "core/web/HtmlText.h"
#include "core/web/PageAddress.h"
#include "model/component/ComponentKindCopy.h"
#include "model/generation/GenerationStream.h"
#include "model/visitor/ProjectVisitor.h"

#include <QRegularExpression>

XML_MAPPING_REGISTER(TmsrlDataVideo);

// Copies the generic fields, then the video settings, from a source that copySameKind hands over
// as a TmsrlDataVideo. A stored field added outside m_settings needs its own line here, or copies
// will lack it.
bool TmsrlDataVideo::assignStoredFields(const WysiwygComponentData &other)
{
    return copySameKind(this, other, [this](const TmsrlDataVideo &source) {
        assignGenericFields(source, false);
        m_settings.copyFrom(&source.m_settings);
    });
}

WysiwygModuleGeneric *TmsrlDataVideo::createModule()
{
    return new TmsrlModuleVideo;
}

void TmsrlDataVideo::mapExtra(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("data"), m_settings);
}

void TmsrlDataVideo::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    // The link is passed by address, so the visitor can change it in place, and it is visited
    // whatever the type, even for an online video.
    visitor->visitHyperLink(&m_settings.file, visitor->pageId());
}

bool TmsrlDataVideo::hasContent() const
{
    switch (m_settings.type) {
    case VideoSettings::OnlineVideo:
        return !m_settings.online_code.isEmpty();
    case VideoSettings::FlashVideo:
        return m_settings.file.isDefined();
    default:
        return true;
    }
}

// Finds the prefix anywhere in the text, case-sensitively, and takes the run of ASCII letters,
// digits, _ and - that follows. With prefix v= and text v=aB3_x&t=9 the id is aB3_x, as & ends the
// run. True means only that the prefix was found: the id may still be empty. A null id pointer
// just tests for the prefix.
bool TmsrlDataVideo::extractVideoId(const QString &prefix, const QString &text, QString *id)
{
    const int at = text.indexOf(prefix);
    if (at < 0)
        return false;
    const QString rest = text.mid(at + prefix.size());
    int end = 0;
    while (end < rest.size()) {
        const QChar c = rest.at(end);
        const bool idChar = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_')
                            || c == QLatin1Char('-');
        if (!idChar)
            break;
        ++end;
    }
    if (id)
        *id = rest.left(end);
    return true;
}

namespace {

// The service's Flash player, written by script as the services gave it.
QString flashPlayerHtml(const QString &player)
{
    // The markup sits inside a double-quoted script string, so its attributes use single quotes.
    // The address goes in as it is, which relies on its id part holding only the characters
    // extractVideoId accepts, none of them a quote.
    return QStringLiteral("\n<script>\n")
           + QStringLiteral("document.write(\"<object style='width:100%;height:100%'><param name='movie' value='")
           + player
           + QStringLiteral("'><param name='allowFullScreen' value='true'><param name='allowscriptaccess' "
                            "value='always'><embed src='")
           + player
           + QStringLiteral("' type='application/x-shockwave-flash' allowscriptaccess='always' "
                            "allowfullscreen='true' width='100%' height='100%'></object>\");\n")
           + QStringLiteral("</script>\n");
}

// Pasted markup that embeds a player: the only online code kept as markup.
bool isEmbedCode(const QString &code)
{
    static const QRegularExpression embed(QStringLiteral("<\\s*(object|embed|iframe|video)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return embed.match(code).hasMatch();
}

// Text that is neither an embed code nor a recognised address: a link when
// it is a web address, else text; escaped either way.
QString unrecognisedOnlineCode(const QString &code)
{
    const QString scheme = pageAddressScheme(code);
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && isSafePageAddress(code))
        return QStringLiteral("<a href=\"") + htmlEntities(code) + QStringLiteral("\" target=\"_blank\">")
               + htmlEntities(code) + QStringLiteral("</a>");
    return htmlEntities(code);
}

} // namespace

QString TmsrlDataVideo::onlineVideoHtml() const
{
    QString code = m_settings.online_code.trimmed();
    if (code.isEmpty())
        return QString();
    if (!isEmbedCode(code)) {
        for (const VideoHosts::Service &service : VideoHosts::services) {
            QString id;
            if (extractVideoId(VideoHosts::watchPrefix(service), code, &id))
                return flashPlayerHtml(VideoHosts::playerPrefix(service) + id);
        }
        // Reached only when no service's plain watch prefix occurs in the text. Here the text has
        // to begin with the prefix, in any letter case.
        for (const VideoHosts::Service &service : VideoHosts::services) {
            for (const QString &prefix : VideoHosts::secureWatchPrefixes(service)) {
                if (!code.startsWith(prefix, Qt::CaseInsensitive))
                    continue;
                // extractVideoId compares case, so the prefix is first put back in its listed
                // spelling: for prefix host/ the text HOST/Ab1 becomes host/Ab1 and gives Ab1.
                QString id;
                // Host names are case-blind; the id after the prefix is not.
                extractVideoId(prefix, prefix + code.mid(prefix.size()), &id);
                // A prefix with no id after it is passed over; if nothing else fits, the text ends
                // up in unrecognisedOnlineCode.
                if (id.isEmpty())
                    continue;
                if (!service.embedPrefix)
                    return flashPlayerHtml(VideoHosts::playerPrefix(service) + id);
                return QStringLiteral("<iframe src=\"") + QLatin1String(service.embedPrefix) + id
                       + QStringLiteral("\" width=\"100%\" height=\"100%\" frameborder=\"0\" "
                                        "allow=\"fullscreen\" allowfullscreen></iframe>");
            }
        }
        return unrecognisedOnlineCode(code);
    }
    static const QRegularExpression width(QStringLiteral("width=[\"']*[0-9]+(px)*[\"']*"));
    static const QRegularExpression height(QStringLiteral("height=[\"']*[0-9]+(px)*[\"']*"));
    // Makes the embedded player fill its box: width='425' and width=425px both become
    // width="100%". Each occurrence is replaced, not just the first.
    code.replace(width, QStringLiteral("width=\"100%\""));
    code.replace(height, QStringLiteral("height=\"100%\""));
    // Drops whatever precedes the first object tag. At 0 there is nothing to cut and -1 means no
    // such tag, so the code stays whole in both cases.
    const int object = code.indexOf(QStringLiteral("<object "));
    if (object > 0)
        code = code.mid(object);
    return code;
}

void TmsrlDataVideo::writeHtml(GenerationStream *stream, int z)
{
    if (!stream || !stream->isEnabled())
        return;
    writeHtmlHeader(stream, z, false);
    // For a type that is neither of the two, the header and footer are written with nothing
    // between them, whereas writeDataXml writes nothing at all.
    if (m_settings.type == VideoSettings::OnlineVideo) {
        stream->appendHtml(onlineVideoHtml());
    } else if (m_settings.type == VideoSettings::FlashVideo) {
        PlayerEmbedding embedding;
        embedding.kind = QStringLiteral("video");
        embedding.rect = rect();
        embedding.unid = unid();
        embedding.url = m_settings.file.urlForPage(stream, stream->project(), HyperLink::HtmlRendering);
        embedding.options = PlayerEmbedding::playOptions(m_settings.option_autoplay, m_settings.option_loop);
        embedding.volume = m_settings.default_volume;
        embedding.navbar = &m_settings.navbar_graphic;
        embedding.withLibrary = true;
        stream->appendHtml(embedding.html(stream));
    }
    writeHtmlFooter(stream);
}

void TmsrlDataVideo::writeDataXml(GenerationStream *stream, int z)
{
    if (!stream || !stream->isEnabled())
        return;
    if (m_settings.type == VideoSettings::OnlineVideo) {
        // An online video is HTML in this output too, so it gets an HTML box; only the video file
        // gets a data block of its own.
        writeHtmlBoxHeader(stream, z);
        stream->writePageText(onlineVideoHtml());
        writeHtmlBoxFooter(stream);
    } else if (m_settings.type == VideoSettings::FlashVideo) {
        writeDataXmlHeader(stream, z, QStringLiteral("WebCompFlashVideoData"));
        m_settings.navbar_graphic.writeDataXml(rect(), stream);
        stream->writeString(QStringLiteral("tmsrl_url"),
                            m_settings.file.urlForPage(stream, stream->project(), HyperLink::FlashRendering));
        stream->writeString(QStringLiteral("tmsrl_options"),
                            PlayerEmbedding::playOptions(m_settings.option_autoplay, m_settings.option_loop));
        stream->writeInt(QStringLiteral("default_volume"), m_settings.default_volume);
        writeDataXmlFooter(stream);
    }
}
