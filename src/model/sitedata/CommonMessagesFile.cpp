/*
 * Sets the file name to tmsrl_common_messages.xml on construction, so that callers need not supply
 * it.
 */
#include "model/sitedata/CommonMessagesFile.h"

#include <QString>

CommonMessagesFile::CommonMessagesFile()
{
    setFileName(QStringLiteral("tmsrl_common_messages.xml"));
}

CommonMessagesFile::~CommonMessagesFile() = default;

bool CommonMessagesFile::build(const PublicationRequest &, const QString &)
{
    // TODO(owner): write the file's content
    return false;
}
