#include "model/sync/SynchroElement.h"

#include "model/paths/ProjectRelativePath.h"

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
// A movie's file name ends in ".swf" after its first dot (its complete
// suffix). Read from the text, not through a file information object: a
// publication's sort asks it at every comparison of every file it sends.
int sendGroupOf(const QString &remotePath)
{
    const QStringView fileName = QStringView(remotePath).mid(remotePath.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    return dot >= 0 && fileName.mid(dot + 1) == QLatin1String("swf") ? 0 : 1;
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
