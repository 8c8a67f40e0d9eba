#pragma once

// One file of a built or published site as the publication state records it:
// its name (the path below the output folder) and the id it had when it was
// built or sent, plus what the publisher needs while it sends or removes it
// (never stored). The ordering is the order in which files are sent: SWF movies
// first (the player needs them before the pages that load them), then the
// smaller files, then by name, so that a sort is well defined.

#include "core/xml/XmlMapping.h"

#include <QByteArray>
#include <QString>

class SynchroElement : public XmlMapping
{
public:
    SynchroElement() = default;
    SynchroElement(const QString &name, const QString &id);
    SynchroElement(const SynchroElement &) = default;
    SynchroElement &operator=(const SynchroElement &) = default;
    ~SynchroElement() override;

    QString rootTag() const override { return QStringLiteral("synchro_element"); }
    void map(XmlMappingContext &ctx) override;

    const QString &name() const { return m_name; }
    const QString &id() const { return m_id; }

    bool isPresent() const { return m_present; }
    void setPresent(bool present) { m_present = present; }
    bool isUnchanged() const { return m_unchanged; }
    void setUnchanged(bool unchanged) { m_unchanged = unchanged; }
    int size() const { return m_size; }
    void setSize(int size) { m_size = size; }
    const QString &localPath() const { return m_localPath; }
    void setLocalPath(const QString &path) { m_localPath = path; }
    const QString &remotePath() const { return m_remotePath; }
    void setRemotePath(const QString &path) { m_remotePath = path; }
    const QByteArray &content() const { return m_content; }
    void setContent(const QByteArray &content) { m_content = content; }

    // Send order: files whose remote name ends in the complete suffix "swf"
    // first, then ascending size, then name and remote path.
    bool operator<(const SynchroElement &other) const;

    // Whether a name read from a state file (or handed to a state) may stand
    // for a file below the output folder: not empty, no ".." component, no
    // leading "/", no "\", no drive, no NUL and at most 32 folders deep.
    static bool isAcceptableName(const QString &name);

private:
    QString m_name;
    QString m_id;
    bool m_present = false;
    bool m_unchanged = false;
    int m_size = 0;
    QString m_localPath;
    QString m_remotePath;
    QByteArray m_content;
};
