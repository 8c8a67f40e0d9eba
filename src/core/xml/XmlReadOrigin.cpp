/*
 * Keeps a per-thread chain of file paths, linked through the scope objects themselves, which must
 * end in reverse order of creation.
 */
#include "core/xml/XmlReadOrigin.h"

namespace {

thread_local const XmlReadOrigin *innermostOrigin = nullptr;

} // namespace

XmlReadOrigin::XmlReadOrigin(const QString &path)
    : m_previous(innermostOrigin)
    , m_path(path)
{
    innermostOrigin = this;
}

XmlReadOrigin::~XmlReadOrigin()
{
    innermostOrigin = m_previous;
}

QString XmlReadOrigin::current()
{
    return innermostOrigin ? innermostOrigin->m_path : QString();
}
