/*
 * Captures a component's data and puts it back later, as an in-memory copy where the kind supports
 * one and as XML text otherwise. The choice made in of() decides which way applyTo() tries first.
 */
#include "model/component/WysiwygDataState.h"

#include "core/xml/CopyConstruction.h"
#include "model/component/WysiwygComponentData.h"

namespace {

const QString &dumpTag()
{
    static const QString tag = QStringLiteral("dump");
    return tag;
}

} // namespace

WysiwygDataState WysiwygDataState::of(const WysiwygComponentData &data)
{
    WysiwygDataState state;
    std::unique_ptr<WysiwygComponentData> copy;
    {
        const CopyConstruction copying;
        copy = XmlMapping::createInstanceOf<WysiwygComponentData>(data.className());
    }
    // When the kind refuses the assignment, the new instance is dropped and the state holds only
    // text.
    if (copy && copy->assignStoredFields(data))
        state.m_copy = std::move(copy);
    else
        state.m_dump = const_cast<WysiwygComponentData &>(data).toXml(dumpTag(), true);
    return state;
}

WysiwygDataState WysiwygDataState::fromDump(const QString &dump)
{
    WysiwygDataState state;
    state.m_dump = dump;
    return state;
}

QString WysiwygDataState::dump() const
{
    // The text is kept after the first call; m_copy stays, so applyTo() still prefers the copy.
    if (m_dump.isEmpty() && m_copy)
        m_dump = const_cast<WysiwygComponentData &>(*m_copy).toXml(dumpTag(), true);
    return m_dump;
}

void WysiwygDataState::applyTo(WysiwygComponentData &data) const
{
    if (m_copy && m_copy.get() != &data && data.assignStoredFields(*m_copy))
        return;
    data.fromXml(dump(), dumpTag());
}
