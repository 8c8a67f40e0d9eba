#include "model/sync/SynchroElement.h"

#include "model/paths/ProjectRelativePath.h"

#include <QFileInfo>

#include <tuple>

SynchroElement::SynchroElement(const QString &name, const QString &id)
    : m_name(name)
    , m_id(id)
{
}

SynchroElement::~SynchroElement() = default;

void SynchroElement::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("name"), m_name);
    mapString(ctx, QStringLiteral("id"), m_id);
}

namespace {

// 0 for SWF movies, 1 for every other file: the group that is sent first.
int sendGroupOf(const QString &remotePath)
{
    return QFileInfo(remotePath).completeSuffix() == QLatin1String("swf") ? 0 : 1;
}

} // namespace

bool SynchroElement::operator<(const SynchroElement &other) const
{
    return std::forward_as_tuple(sendGroupOf(m_remotePath), m_size, m_name, m_remotePath)
           < std::forward_as_tuple(sendGroupOf(other.m_remotePath), other.m_size, other.m_name,
                                   other.m_remotePath);
}

bool SynchroElement::isAcceptableName(const QString &name)
{
    // The program names its files at most two folders down; a name far
    // deeper is no file it wrote, and building its folders one below the
    // other costs the build time that grows with the square of the depth.
    constexpr qsizetype maxFolders = 32;
    return !name.isEmpty() && !name.contains(QLatin1Char('\\')) && name.count(QLatin1Char('/')) <= maxFolders
           && ProjectRelativePath::isSafe(name);
}
