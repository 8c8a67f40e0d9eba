/*
 * Maps a component's geometry, language entries and kind-specific fields to XML and copies one
 * component into another. A copy first tries the kind's in-memory assignment, then falls back to
 * writing the source as XML and reading it back, so a kind that only supplies mapExtra() can still
 * be copied.
 */
#include "model/component/WysiwygComponentData.h"

WysiwygComponentData::~WysiwygComponentData() = default;

void WysiwygComponentData::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("geometry"), m_geometry);
    mapObject(ctx, QStringLiteral("lang_datas"), m_languageDatas);
    mapExtra(ctx);
}

XmlMapping *WysiwygComponentData::copyFrom(const XmlMapping *other)
{
    // The exact class is required: null or an object of a base or derived class leaves this one
    // unchanged.
    if (other && typeid(*other) == typeid(*this))
        copyFrom(static_cast<const WysiwygComponentData *>(other));
    return this;
}

void WysiwygComponentData::copyFrom(const WysiwygComponentData *other)
{
    if (!other || other == this || assignStoredFields(*other))
        return;
    const QString tag = QStringLiteral("dump");
    fromXml(const_cast<WysiwygComponentData *>(other)->toXml(tag, true), tag);
}

bool WysiwygComponentData::assignStoredFields(const WysiwygComponentData &)
{
    // False sends copyFrom() down the XML route.
    return false;
}

WysiwygModuleGeneric *WysiwygComponentData::createModule()
{
    return nullptr;
}

void WysiwygComponentData::onPasted()
{
}

bool WysiwygComponentData::adaptToContext(const WysiwygClipboardContext &,
                                          const WysiwygClipboardContext &, OpenSite *)
{
    return true;
}

void WysiwygComponentData::mapExtra(XmlMappingContext &)
{
}

WysiwygLanguageData *WysiwygComponentData::languageData(const QString &code, bool create,
                                                        const QString &className)
{
    return m_languageDatas.languageData(code, create, className);
}
